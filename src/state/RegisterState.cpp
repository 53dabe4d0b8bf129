#include "platform/Registry.h"
#include "state/SaveState.h"
#include "state/StatTables.h"

namespace eb {

void registerStateComponents(ComponentRegistry& r) {
    // The save state wakes before everything else in its scene: others read it in awake.
    r.add<SaveState>("SaveState")
        .order(-1000)
        .field("currentLevelNumber", &SaveState::currentLevelNumber)
        .field("currentBossNumber", &SaveState::currentBossNumber)
        .field("gameName", &SaveState::gameName)
        .field("inPlayStockGold", &SaveState::inPlayStockGold)
        .field("inPlayStockMonster", &SaveState::inPlayStockMonster)
        .field("bossCurrentTime01", &SaveState::bossCurrentTime01)
        .field("bossCurrentTime02", &SaveState::bossCurrentTime02)
        .field("bossCurrentTime03", &SaveState::bossCurrentTime03);
    r.add<WarriorStats>("WarriorStats")
        .order(-900)
        .field("pLHealthValue", &WarriorStats::pLHealthValue)
        .field("pLDamageValue", &WarriorStats::pLDamageValue)
        .field("pLCriticValue", &WarriorStats::pLCriticValue)
        .field("pLDefenseValue", &WarriorStats::pLDefenseValue);
    r.add<PetStats>("PetStats")
        .order(-900)
        .field("pTDamageValue", &PetStats::pTDamageValue)
        .field("pTCriticValue", &PetStats::pTCriticValue);
    r.add<EnemyStats>("EnemyStats")
        .order(-900)
        .field("sHealthValue", &EnemyStats::sHealthValue)
        .field("sDamageValue", &EnemyStats::sDamageValue)
        .field("sDefenseValue", &EnemyStats::sDefenseValue);
    r.add<BossStats>("BossStats")
        .order(-900)
        .field("bHealthValue", &BossStats::bHealthValue)
        .field("bDamageValue", &BossStats::bDamageValue)
        .field("bDefenseValue", &BossStats::bDefenseValue);
}

}  // namespace eb
