#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// Sits on the object that the warrior's death shows in a boss fight: opens the lost screen
// after a short pause.
class BossLostMenuOpener : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kDelay = 0.65;  // seconds before the lost screen opens

    ObjRef restartMenu;  // the lost screen

    void start() override;

private:
    Routine openLostScreenAfterDelay();
};

}  // namespace eb
