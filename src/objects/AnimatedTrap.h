#pragma once

#include <string>

#include "platform/Object.h"

namespace eb {

class Animator;
class ComponentRegistry;

// A trap that switches between two animation states on a fixed beat: down in its first frame,
// then up, down, up ... every `playRateTime` seconds of game time. The beat and the two states
// are the trap template's (floor spikes sink and rise every 2 s, a hanging blade swings every
// 3 s); what hurts in which state (a hurt box shown by the state, say) is the animation's
// business; this only keeps the beat.
class AnimatedTrap : public Component {
public:
    static void describe(ComponentRegistry& r);

    float playRateTime = 2.0f;  // seconds between switches
    std::string downState;      // animation state of the even switches, the first one included
    std::string upState;        // ... and of the odd ones

    void awake() override;
    void update() override;

    int switches() const { return animIndex; }

private:
    Animator* anim = nullptr;
    float playRate = 0.0f;  // game-clock time of the next switch, seconds
    int animIndex = 0;      // switches so far
};

}  // namespace eb
