#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// The loading scene "LOAD": the one way into play. One second of game time after it is
// created it loads the scene that the save state's `goGameStatus` names: 1 the level scene,
// 2 the boss fight, anything else the hub.
class LoadingRouter : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kLoadSeconds = 1.0;  // seconds of game time before the next scene

    // The scene that `goGameStatus` leads to.
    static const char* destinationFor(int goGameStatus);

    void awake() override;

private:
    Routine openNextSceneAfterWait();
};

}  // namespace eb
