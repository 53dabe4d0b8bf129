#include "bosses/ArenaPicker.h"
#include "bosses/Boss.h"
#include "bosses/BossBurst.h"
#include "bosses/FightOutcome.h"
#include "platform/Registry.h"
#include "player/CameraFollow.h"

namespace eb {

namespace {
// The burst's slow motion is set after the fight interface has set its own time scale.
constexpr int kAfterTheInterface = 100;
}  // namespace

// Every component class of this folder, by the name content uses.
void registerBossComponents(ComponentRegistry& r) {
    r.add<Boss>("Boss")
        .field("slot", &Boss::slot)
        .field("nameBarDelay", &Boss::nameBarDelay)
        .field("turnWhileStriking", &Boss::turnWhileStriking)
        .field("strikeAtChecks", &Boss::strikeAtChecks)
        .field("sliceFrom", &Boss::sliceFrom)
        .field("sliceTo", &Boss::sliceTo)
        .field("skillTimerFromEnd", &Boss::skillTimerFromEnd)
        .field("skillCycle", &Boss::skillCycle)
        .field("bName", &Boss::bName)
        .field("healthBar", &Boss::healthBar)
        .field("sWhite", &Boss::sWhite)
        .field("layerMask", &Boss::layerMask)
        .field("attackFloatTextWhite", &Boss::attackFloatTextWhite)
        .field("attackFloatTextYellow", &Boss::attackFloatTextYellow)
        .field("_bACollider", &Boss::_bACollider)
        .field("slice", &Boss::slice)
        .field("sliceHit", &Boss::sliceHit)
        .field("spawnClone", &Boss::spawnClone)
        .field("skill02Hit", &Boss::skill02Hit)
        .field("skill02ParticleClone", &Boss::skill02ParticleClone)
        .field("skill03Hit", &Boss::skill03Hit)
        .field("skill03Effect", &Boss::skill03Effect)
        .field("skill03EffectParticle", &Boss::skill03EffectParticle)
        .field("skill03Sword", &Boss::skill03Sword)
        .field("skill04Hit", &Boss::skill04Hit)
        .field("skill04SkullClone", &Boss::skill04SkullClone)
        .field("skullPoint", &Boss::skullPoint)
        .field("bDieEffect", &Boss::bDieEffect)
        .field("bExpAllObject", &Boss::bExpAllObject)
        .field("attackClip", &Boss::attackClip)
        .field("skillClip", &Boss::skillClip)
        .field("posY", &Boss::posY)
        .field("isFinish", &Boss::isFinish);

    r.add<BossBurst>("BossBurst")
        .field("expBossObject", &BossBurst::expBossObject)
        .field("bExpObjectEffect", &BossBurst::bExpObjectEffect)
        .order(kAfterTheInterface);
    r.add<SpinForAWhile>("SpinForAWhile");

    r.add<ArenaPicker>("ArenaPicker")
        .field("_levelImage", &ArenaPicker::_levelImage)
        .field("_levelBoss", &ArenaPicker::_levelBoss)
        .field("fightCamera", &ArenaPicker::fightCamera);
    r.add<FightOutcome>("FightOutcome").field("isFinisBoss", &FightOutcome::isFinisBoss);
}

}  // namespace eb
