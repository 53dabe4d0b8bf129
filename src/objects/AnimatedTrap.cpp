/*
 * Alternates two animation states against the game clock.
 */
#include "objects/AnimatedTrap.h"

#include "platform/Animator.h"
#include "platform/Engine.h"

namespace eb {

void AnimatedTrap::awake() {
    anim = getComponent<Animator>();
}

void AnimatedTrap::update() {
    const float now = Time::time();
    if (now < playRate) return;
    if (anim) anim->play(animIndex % 2 == 0 ? downState_ : upState_);
    ++animIndex;
    // Counted from now, so a late frame delays later switches instead of bunching them.
    playRate = now + playRateTime;
}

}  // namespace eb
