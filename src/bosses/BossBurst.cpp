/*
 * Plays a boss's break-up as two strands that start together: a routine spawns the flash and later
 * the pieces, while the per-frame update counts down the slow motion and writes the global time
 * scale. A separate small component turns an object for a limited time.
 */
#include "bosses/BossBurst.h"

#include <spdlog/spdlog.h>

#include "game/RunHooks.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

void BossBurst::start() {
    startRoutine(burstIntoPieces());
}

void BossBurst::update() {
    // Once the countdown is spent this returns early, leaving the time scale to other code; a
    // pause freezes the countdown too.
    if (slowMotionLeft <= 0.0f || RunHooks::isBossPaused()) return;
    // Time spent slowed counts at its slowed rate; the first frame may still run at full speed.
    slowMotionLeft -= Time::deltaTime();
    Time::setTimeScale(slowMotionLeft > 0.0f ? kSlowTimeScale : 1.0f);
}

void BossBurst::onDestroy() {
    // Resets only a scale still equal to the burst's own, so a value set by other code survives.
    if (slowMotionLeft > 0.0f && Engine::exists() && Time::timeScale() == kSlowTimeScale)
        Time::setTimeScale(1.0f);
}

Routine BossBurst::burstIntoPieces() {
    const Vec2 at = transform().position();
    const float rotation = transform().rotation();
    if (bExpObjectEffect) instantiate(*bExpObjectEffect, at, rotation);
    co_await wait(kPiecesDelay);
    if (expBossObject.size() != kPieces)
        spdlog::warn("{}: the burst wants {} pieces, has {}", gameObject().name, kPieces,
                     expBossObject.size());
    // Empty refs keep each index paired with its impulse when a template is missing.
    pieces.assign(kPieces, ObjRef());
    for (std::size_t i = 0; i < kPieces && i < expBossObject.size(); ++i)
        if (expBossObject[i])
            pieces[i] = instantiate(*expBossObject[i], at + Vec2{kPieceX[i], 0.0f}, rotation).ref();
    for (std::size_t i = 0; i < kPieces; ++i)
        if (auto* body = pieces[i] ? pieces[i]->getComponent<Rigidbody2D>() : nullptr)
            body->addImpulse(kPieceImpulse[i]);
}

void SpinForAWhile::update() {
    // Time is added before the test, so the frame reaching 3 s no longer turns and the total stays
    // below 45 degrees.
    exitRoateTime += Time::deltaTime();
    if (exitRoateTime < kSpinSeconds)
        transform().setLocalRotation(transform().localRotation() +
                                     kDegreesPerSecond * Time::deltaTime());
}

// The burst's slow motion is set after the fight interface has set its own time scale.
constexpr int kAfterTheInterface = 100;

void BossBurst::describe(ComponentRegistry& r) {
    r.add<BossBurst>("BossBurst")
        .field("expBossObject", &BossBurst::expBossObject)
        .field("bExpObjectEffect", &BossBurst::bExpObjectEffect)
        .order(kAfterTheInterface);
}

void SpinForAWhile::describe(ComponentRegistry& r) {
    r.add<SpinForAWhile>("SpinForAWhile");
}

}  // namespace eb
