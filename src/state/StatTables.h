#pragma once

#include <cstdint>
#include <vector>

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;
class SaveState;

// The warrior's stats by upgrade level: entry k gives the stats of level k+1.
class WarriorStats : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<WarriorStats> instance;
    static constexpr int kRows = 20;

    std::vector<int> pLHealthValue = std::vector<int>(kRows);
    std::vector<int> pLDamageValue = std::vector<int>(kRows);
    std::vector<int> pLCriticValue = std::vector<int>(kRows);  // percent
    std::vector<int> pLDefenseValue = std::vector<int>(kRows);

    void start() override;

    int GetPlayerHealthValue(int playerLevelUpNumber) const;
    int GetPlayerDamageValue(int playerLevelUpNumber) const;
    int GetPlayerCriticValue(int playerLevelUpNumber) const;
    int GetPlayerDefenseValue(int playerLevelUpNumber) const;
    // Gives the save's warrior the health, damage, defense and critical chance of upgrade level
    // `level` (1 to kRows), as the upgrade to that level does.
    void giveStatsOfLevel(SaveState& save, int level) const;
};

// The pet's stats by upgrade level: entry k gives the stats of level k+1.
class PetStats : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<PetStats> instance;
    static constexpr int kRows = 20;

    std::vector<int> pTDamageValue = std::vector<int>(kRows);
    std::vector<int> pTCriticValue = std::vector<int>(kRows);  // percent

    void start() override;

    int GetPetDamageValue(int petLevelUpNumber) const;
    int GetPetCriticValue(int petLevelUpNumber) const;
};

// The ordinary enemies' stats by level (or boss-fight) number, 0-based.
class EnemyStats : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<EnemyStats> instance;
    static constexpr int kRows = 30;

    std::vector<int> sHealthValue = std::vector<int>(kRows);
    std::vector<int> sDamageValue = std::vector<int>(kRows);
    std::vector<int> sDefenseValue = std::vector<int>(kRows);  // percent

    void awake() override;

    int GetSpawnHealthValue(int levelNumber) const;
    int GetSpawnDamageValue(int levelNumber) const;
    int GetSpawnDefenseValue(int levelNumber) const;
};

// The bosses' stats by boss number, 0-based.
class BossStats : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<BossStats> instance;
    static constexpr int kRows = 3;

    std::vector<int> bHealthValue = std::vector<int>(kRows);
    std::vector<int> bDamageValue = std::vector<int>(kRows);
    std::vector<int> bDefenseValue = std::vector<int>(kRows);

    void awake() override;

    float GetBossHealthValue(int bossNumber) const;
    float GetBossDamageValue(int bossNumber) const;
    float GetBossDefenseValue(int bossNumber) const;
};

}  // namespace eb
