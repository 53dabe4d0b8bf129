#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// Sits on the object that a won run shows: after a short pause it opens the finish menu, and
// it plays the finish tune on its sound source at the effect volume.
class FinishMenuOpener : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kLevelDelay = 0.75;  // seconds after a level is won
    static constexpr double kBossDelay = 0.65;   // seconds after a boss fight is won

    ObjRef finishMenu;

    void start() override;

private:
    Routine openFinishMenuAfterDelay(double delay);
};

}  // namespace eb
