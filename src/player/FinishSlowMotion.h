#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// The slow-motion moment of the level finish: for its first kSlowSeconds of game time (one real
// second) it holds the time scale at kSlowScale, then at 1, every frame for as long as it is
// shown. It runs after the level interface so that its setting holds; while the level is
// paused it leaves the pause alone.
class FinishSlowMotion : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr float kSlowScale = 0.25f;    // time scale of the moment
    static constexpr double kSlowSeconds = 0.25;  // game time, seconds
    static constexpr int kExecutionOrder = 100;   // after the level interface

    void start() override;
    void update() override;

private:
    Routine slowForAMoment();

    bool slowingDown_ = false;  // the slow moment is running
};

}  // namespace eb
