/*
 * Compares the game clock with a stored due time each frame and plays one of two animator states
 * once that time is reached.
 */
#include "objects/AnimatedTrap.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace eb {

void AnimatedTrap::awake() {
    anim = getComponent<Animator>();
}

void AnimatedTrap::update() {
    const float now = Time::time();
    if (now < playRate) return;
    if (anim) anim->play(animIndex % 2 == 0 ? downState : upState);
    ++animIndex;
    // Counted from this frame, not from the missed due time: a switch at 2.03 with a period of 2
    // puts the next at 4.03.
    playRate = now + playRateTime;
}

void AnimatedTrap::describe(ComponentRegistry& r) {
    r.add<AnimatedTrap>("AnimatedTrap")
        .field("playRateTime", &AnimatedTrap::playRateTime)
        .field("downState", &AnimatedTrap::downState)
        .field("upState", &AnimatedTrap::upState);
}

}  // namespace eb
