#pragma once

#include <string>

#include "platform/Object.h"

namespace eb {

class Animator;

// A trap that switches between two animation states on a fixed beat: down in its first frame,
// then up, down, up ... every `playRateTime` seconds of game time. What hurts in which state
// (a hurt box shown by the state, say) is the animation's business; this only keeps the beat.
class AnimatedTrap : public Component {
public:
    void awake() override;
    void update() override;

    int switches() const { return animIndex; }

protected:
    AnimatedTrap(float period, std::string downState, std::string upState)
        : playRateTime(period), downState_(std::move(downState)), upState_(std::move(upState)) {}

private:
    Animator* anim = nullptr;
    float playRate = 0.0f;  // game-clock time of the next switch, seconds
    float playRateTime;     // seconds between switches
    int animIndex = 0;      // switches so far
    std::string downState_, upState_;
};

}  // namespace eb
