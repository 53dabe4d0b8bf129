#include "enemies/ArenaEnemy.h"
#include "enemies/BossFightStatus.h"
#include "enemies/FloatText.h"
#include "enemies/HomingMissile.h"
#include "enemies/HomingSkull.h"
#include "enemies/LSpawn.h"
#include "enemies/Obs_03.h"
#include "enemies/RangedEnemy.h"
#include "enemies/STColl.h"
#include "objects/DSwordExp.h"
#include "objects/DTimer.h"
#include "objects/Destroy.h"
#include "objects/LAnim.h"
#include "platform/Registry.h"
#include "player/Pet.h"

namespace eb {

// Every component class of this folder, by the name content uses, and the effects of the
// objects folder that go with them.
void registerEnemyComponents(ComponentRegistry& r) {
    r.add<STColl>("STColl");
    r.add<FloatText>("FloatText");

    auto lspawn = r.add<LSpawn>("LSpawn");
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

    r.add<Obs_03>("Obs_03")
        .field("howGold", &Obs_03::howGold)
        .field("goldExp", &Obs_03::goldExp)
        .field("coinParticle", &Obs_03::coinParticle)
        .field("coinsClip", &Obs_03::coinsClip);

    r.add<Destroy>("Destroy");
    r.add<DTimer>("DTimer").field("destroyTimer", &DTimer::destroyTimer);
    r.add<DSwordExp>("DSwordExp")
        .field("destroyTimer", &DSwordExp::destroyTimer)
        .field("destroyEffect", &DSwordExp::destroyEffect)
        .field("posParticle", &DSwordExp::posParticle);
    r.add<Pet>("Pet")
        .field("_player", &Pet::_player)
        .field("_aHitCollider", &Pet::_aHitCollider)
        .field("petFire", &Pet::petFire)
        .field("fireClip", &Pet::fireClip);
    r.add<LAnim>("LAnim")
        .method("LerpLeft", &LAnim::LerpLeft)
        .method("LerpRight", &LAnim::LerpRight);
}

}  // namespace eb
