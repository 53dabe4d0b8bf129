#include "platform/Registry.h"
#include "state/Base.h"
#include "state/StatTables.h"

namespace eb {

void registerStateComponents(ComponentRegistry& r) {
    // The save state wakes before everything else in its scene: others read it in awake.
    r.add<Base>("Base")
        .order(-1000)
        .field("currentLevelNumber", &Base::currentLevelNumber)
        .field("currentBossNumber", &Base::currentBossNumber)
        .field("gameName", &Base::gameName)
        .field("inPlayStockGold", &Base::inPlayStockGold)
        .field("inPlayStockMonster", &Base::inPlayStockMonster)
        .field("bossCurrentTime01", &Base::bossCurrentTime01)
        .field("bossCurrentTime02", &Base::bossCurrentTime02)
        .field("bossCurrentTime03", &Base::bossCurrentTime03);
    r.add<PLValue>("PLValue")
        .order(-900)
        .field("pLHealthValue", &PLValue::pLHealthValue)
        .field("pLDamageValue", &PLValue::pLDamageValue)
        .field("pLCriticValue", &PLValue::pLCriticValue)
        .field("pLDefenseValue", &PLValue::pLDefenseValue);
    r.add<PTValue>("PTValue")
        .order(-900)
        .field("pTDamageValue", &PTValue::pTDamageValue)
        .field("pTCriticValue", &PTValue::pTCriticValue);
    r.add<SValue>("SValue")
        .order(-900)
        .field("sHealthValue", &SValue::sHealthValue)
        .field("sDamageValue", &SValue::sDamageValue)
        .field("sDefenseValue", &SValue::sDefenseValue);
    r.add<BValue>("BValue")
        .order(-900)
        .field("bHealthValue", &BValue::bHealthValue)
        .field("bDamageValue", &BValue::bDamageValue)
        .field("bDefenseValue", &BValue::bDefenseValue);
}

}  // namespace eb
