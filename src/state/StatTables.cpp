/*
 * Serves the stat numbers of the warrior, pet, enemies and bosses from tables that each class
 * binds by name in its describe. Each class puts itself in its static `instance` from start or
 * awake, so code that goes through `instance` has to run after that. Every getter hands its table
 * and index to one bounds-checked lookup. Applying a warrior level builds on those getters and
 * changes only the SaveState it is given; storing it is left to the caller.
 */
#include "state/StatTables.h"

#include "platform/Registry.h"
#include "state/SaveState.h"

#include <spdlog/spdlog.h>

namespace eb {

namespace {
// Callers keep within the table; a slip is logged and reads 0 rather than crashing the run.
int row(const std::vector<int>& table, int index, const char* name) {
    // The limit is the vector's real size, not kRows, so a table filled with fewer rows is still
    // covered. With 20 entries, 19 is the last valid index and 20 is refused.
    if (index < 0 || index >= int(table.size())) {
        spdlog::error("{}: row {} is outside the table of {}", name, index, table.size());
        return 0;
    }
    return table[std::size_t(index)];
}

// The first component to register keeps the slot, and a later one leaves it alone while it is set.
template <class T>
void registerIn(Ref<T>& slot, T& self) {
    if (!slot) slot = self.gameObject().template getComponentRef<T>();
}
}  // namespace

void WarriorStats::start() {
    registerIn(instance, *this);
}
int WarriorStats::GetPlayerHealthValue(int n) const {
    return row(pLHealthValue, n, "pLHealthValue");
}
int WarriorStats::GetPlayerDamageValue(int n) const {
    return row(pLDamageValue, n, "pLDamageValue");
}
int WarriorStats::GetPlayerCriticValue(int n) const {
    return row(pLCriticValue, n, "pLCriticValue");
}
int WarriorStats::GetPlayerDefenseValue(int n) const {
    return row(pLDefenseValue, n, "pLDefenseValue");
}

void PetStats::start() {
    registerIn(instance, *this);
}
int PetStats::GetPetDamageValue(int n) const {
    return row(pTDamageValue, n, "pTDamageValue");
}
int PetStats::GetPetCriticValue(int n) const {
    return row(pTCriticValue, n, "pTCriticValue");
}

// Registers in awake, as BossStats does, while the warrior and pet tables register in start.
void EnemyStats::awake() {
    registerIn(instance, *this);
}
int EnemyStats::GetSpawnHealthValue(int n) const {
    return row(sHealthValue, n, "sHealthValue");
}
int EnemyStats::GetSpawnDamageValue(int n) const {
    return row(sDamageValue, n, "sDamageValue");
}
int EnemyStats::GetSpawnDefenseValue(int n) const {
    return row(sDefenseValue, n, "sDefenseValue");
}

void BossStats::awake() {
    registerIn(instance, *this);
}
// The table holds whole numbers and only the result is a float, so a row outside the table reads
// 0.0f.
float BossStats::GetBossHealthValue(int n) const {
    return static_cast<float>(row(bHealthValue, n, "bHealthValue"));
}
float BossStats::GetBossDamageValue(int n) const {
    return static_cast<float>(row(bDamageValue, n, "bDamageValue"));
}
float BossStats::GetBossDefenseValue(int n) const {
    return static_cast<float>(row(bDefenseValue, n, "bDefenseValue"));
}

void WarriorStats::describe(ComponentRegistry& r) {
    r.add<WarriorStats>("WarriorStats")
        .order(-900)
        .field("pLHealthValue", &WarriorStats::pLHealthValue)
        .field("pLDamageValue", &WarriorStats::pLDamageValue)
        .field("pLCriticValue", &WarriorStats::pLCriticValue)
        .field("pLDefenseValue", &WarriorStats::pLDefenseValue);
}

void PetStats::describe(ComponentRegistry& r) {
    r.add<PetStats>("PetStats")
        .order(-900)
        .field("pTDamageValue", &PetStats::pTDamageValue)
        .field("pTCriticValue", &PetStats::pTCriticValue);
}

void EnemyStats::describe(ComponentRegistry& r) {
    r.add<EnemyStats>("EnemyStats")
        .order(-900)
        .field("sHealthValue", &EnemyStats::sHealthValue)
        .field("sDamageValue", &EnemyStats::sDamageValue)
        .field("sDefenseValue", &EnemyStats::sDefenseValue);
}

void BossStats::describe(ComponentRegistry& r) {
    r.add<BossStats>("BossStats")
        .order(-900)
        .field("bHealthValue", &BossStats::bHealthValue)
        .field("bDamageValue", &BossStats::bDamageValue)
        .field("bDefenseValue", &BossStats::bDefenseValue);
}

// All four lookups use the same index: level 1 reads entry 0 and level 20 entry 19. Level 0 or 21
// overwrites all four stats with 0 and logs four errors. Neither playerUpLevel nor the save file
// is touched here.
void WarriorStats::giveStatsOfLevel(SaveState& save, int level) const {
    // Entry L of the table holds the stats of level L + 1.
    save.playerHealth = float(GetPlayerHealthValue(level - 1));
    save.playerDamage = float(GetPlayerDamageValue(level - 1));
    save.playerDefense = float(GetPlayerDefenseValue(level - 1));
    save.playerCritic = float(GetPlayerCriticValue(level - 1));
}

}  // namespace eb
