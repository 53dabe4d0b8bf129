/*
 * Plays out one shot as overlapping routines. startStrike launches holdShotPose and shotTimeline
 * side by side, and the latter launches releaseShot, so each runs on its own wait. They share the
 * animator and sSliceHit, so changing one delay can reorder their writes to these.
 */
#include "enemies/RangedEnemy.h"

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

void RangedEnemy::startStrike() {
    startRoutine(holdShotPose());
    startRoutine(shotTimeline());
}

Routine RangedEnemy::holdShotPose() {
    setFollow(false);
    if (animator_) animator_->setBool("S_Attack", true);
    co_await wait(kShotSeconds);
    if (animator_) animator_->setBool("S_Attack", false);
}

Routine RangedEnemy::shotTimeline() {
    startRoutine(releaseShot());
    co_await wait(kMarkerHideDelay);
    if (animator_) animator_->setBool("S_Attack", true);
    if (sSliceHit) sSliceHit->setActive(false);
}

Routine RangedEnemy::releaseShot() {
    co_await wait(kShotDelay);
    // Read after the wait, so the shot leaves from where the marker is at that moment, or from the
    // enemy itself when there is no marker.
    const Vec2 muzzle = sSliceHit ? sSliceHit->transform().position() : transform().position();
    if (_fireBall) instantiate(*_fireBall, muzzle, transform().rotation());
    if (audio_ && !shotClip.empty())
        audio_->playOneShot(shotClip, SaveState::instance ? SaveState::instance->gameEffect : 1.0f);
    if (sSliceHit) sSliceHit->setActive(true);
}

void RangedEnemy::describe(ComponentRegistry& r) {
    auto b = r.add<RangedEnemy>("RangedEnemy");
    addFields(b)
        .field("_fireBall", &RangedEnemy::_fireBall)
        .field("shotClip", &RangedEnemy::shotClip);
}

}  // namespace eb
