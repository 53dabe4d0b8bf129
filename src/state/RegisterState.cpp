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
    describeAll<WarriorStats, PetStats, EnemyStats, BossStats>(r);
}

}  // namespace eb
