#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// Sits on the object that the warrior's death shows: opens the restart menu after a short pause.
class RestartMenuOpener : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kDelay = 0.75;  // seconds before the restart menu opens

    ObjRef restartMenu;

    void start() override;

private:
    Routine openRestartMenuAfterDelay();
};

}  // namespace eb
