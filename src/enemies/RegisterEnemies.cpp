#include "enemies/ArenaEnemy.h"
#include "enemies/BossFightStatus.h"
#include "enemies/EnemyHitReceiver.h"
#include "enemies/FloatingNumber.h"
#include "enemies/GoldPickup.h"
#include "enemies/HomingMissile.h"
#include "enemies/HomingSkull.h"
#include "enemies/MeleeEnemy.h"
#include "enemies/RangedEnemy.h"
#include "objects/DelayedBurst.h"
#include "objects/PageSlider.h"
#include "objects/TimedRemoval.h"
#include "platform/Registry.h"
#include "player/Pet.h"

namespace eb {

// Every component class of this folder, by the name content uses, and the effects of the
// objects folder that go with them.
void registerEnemyComponents(ComponentRegistry& r) {
    r.add<EnemyHitReceiver>("EnemyHitReceiver");
    r.add<FloatingNumber>("FloatingNumber");

    auto lspawn = r.add<MeleeEnemy>("MeleeEnemy");
    addPatrolFields(lspawn);

    auto ranged = r.add<RangedEnemy>("RangedEnemy");
    addPatrolFields(ranged)
        .field("_fireBall", &RangedEnemy::_fireBall)
        .field("shotClip", &RangedEnemy::shotClip);
    r.add<HomingMissile>("HomingMissile").field("effect_02", &HomingMissile::effect_02);

    auto arena = r.add<ArenaEnemy>("ArenaEnemy");
    addEnemyFields(arena);
    r.add<HomingSkull>("HomingSkull").field("dieExplosion", &HomingSkull::dieExplosion);
    r.add<BossFightStatus>("BossFightStatus").field("isFinisBoss", &BossFightStatus::isFinisBoss);

    r.add<GoldPickup>("GoldPickup")
        .field("howGold", &GoldPickup::howGold)
        .field("goldExp", &GoldPickup::goldExp)
        .field("coinParticle", &GoldPickup::coinParticle)
        .field("coinsClip", &GoldPickup::coinsClip);

    r.add<TimedRemoval>("TimedRemoval").field("destroyTimer", &TimedRemoval::destroyTimer);
    r.add<DelayedBurst>("DelayedBurst")
        .field("destroyTimer", &DelayedBurst::destroyTimer)
        .field("destroyEffect", &DelayedBurst::destroyEffect)
        .field("posParticle", &DelayedBurst::posParticle);
    r.add<Pet>("Pet")
        .field("_player", &Pet::_player)
        .field("_aHitCollider", &Pet::_aHitCollider)
        .field("petFire", &Pet::petFire)
        .field("fireClip", &Pet::fireClip);
    r.add<PageSlider>("PageSlider")
        .field("turnSeconds", &PageSlider::turnSeconds)
        .field("previousButton", &PageSlider::previousButton)
        .field("nextButton", &PageSlider::nextButton)
        .field("pageLabel", &PageSlider::pageLabel)
        .method("LerpLeft", &PageSlider::LerpLeft)
        .method("LerpRight", &PageSlider::LerpRight);
}

}  // namespace eb
