#include "state/StatTables.h"

#include <spdlog/spdlog.h>

namespace eb {

namespace {
// Callers keep within the table; a slip is logged and reads 0 rather than crashing the run.
int row(const std::vector<int>& table, int index, const char* name) {
    if (index < 0 || index >= int(table.size())) {
        spdlog::error("{}: row {} is outside the table of {}", name, index, table.size());
        return 0;
    }
    return table[std::size_t(index)];
}

template <class T>
void registerIn(Ref<T>& slot, T& self) {
    if (!slot) slot = self.gameObject().template getComponentRef<T>();
}
}  // namespace

void PLValue::start() {
    registerIn(GetPlayerValue, *this);
}
int PLValue::GetPlayerHealthValue(int n) const {
    return row(pLHealthValue, n, "pLHealthValue");
}
int PLValue::GetPlayerDamageValue(int n) const {
    return row(pLDamageValue, n, "pLDamageValue");
}
int PLValue::GetPlayerCriticValue(int n) const {
    return row(pLCriticValue, n, "pLCriticValue");
}
int PLValue::GetPlayerDefenseValue(int n) const {
    return row(pLDefenseValue, n, "pLDefenseValue");
}

void PTValue::start() {
    registerIn(GetPetValue, *this);
}
int PTValue::GetPetDamageValue(int n) const {
    return row(pTDamageValue, n, "pTDamageValue");
}
int PTValue::GetPetCriticValue(int n) const {
    return row(pTCriticValue, n, "pTCriticValue");
}

void SValue::awake() {
    registerIn(GetSpawnValue, *this);
}
int SValue::GetSpawnHealthValue(int n) const {
    return row(sHealthValue, n, "sHealthValue");
}
int SValue::GetSpawnDamageValue(int n) const {
    return row(sDamageValue, n, "sDamageValue");
}
int SValue::GetSpawnDefenseValue(int n) const {
    return row(sDefenseValue, n, "sDefenseValue");
}

void BValue::awake() {
    registerIn(GetBossValue, *this);
}
float BValue::GetBossHealthValue(int n) const {
    return static_cast<float>(row(bHealthValue, n, "bHealthValue"));
}
float BValue::GetBossDamageValue(int n) const {
    return static_cast<float>(row(bDamageValue, n, "bDamageValue"));
}
float BValue::GetBossDefenseValue(int n) const {
    return static_cast<float>(row(bDefenseValue, n, "bDefenseValue"));
}

}  // namespace eb
