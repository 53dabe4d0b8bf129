/*
 * Fills a default-constructed SaveRecord through its setters and returns it by value, so a caller
 * may alter its copy without affecting the next call. Apart from the name, the values are
 * constants or follow simple index patterns, so two calls with the same argument give equal
 * records. Arrays are filled whole first, then single elements are overwritten with edge values
 * before the array is handed over.
 */
#pragma once

#include <climits>
#include <string_view>

#include "state/SaveRecord.h"

namespace eb::test {

// A record with a distinctive, non-default value in every member. tests/interop/GameDataPeer.cs
// builds the very same record in C#; the two must stay identical. `nameMode` is "name", "null" or
// "empty" and picks gameName.
inline SaveRecord sampleRecord(std::string_view nameMode = "name") {
    SaveRecord d;
    d.SetIsGameStartedFirstTime(true);
    d.SetPlayerDamage(123.25f);
    d.SetPlayerCritic(12.5f);
    d.SetPlayerHealth(1543.75f);
    d.SetPlayerDefense(7.125f);
    d.SetPlayerUpLevel(7);
    d.SetPetUpLevel(5);
    d.SetPetDamage(66.5f);
    d.SetPetCritic(13.25f);
    d.SetInGameGold(123456);
    d.SetItemRedStone(42);
    d.SetItemPetEgg(17);
    d.SetItemKey(9);
    d.SetItemStamina(19);
    SaveRecord::LevelFlags levels{};
    SaveRecord::LevelStars stars{};
    // Flags run true, false, true and repeat; stars run 0, 1, 2, 3 and repeat, so a shift by one
    // element shows up.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i] = i % 3 != 1;
        stars[i] = static_cast<std::int32_t>(i % 4);
    }
    // Must follow the loop, which would otherwise put 3 here (23 % 4).
    stars[23] = -5;
    d.SetLevels(levels);
    d.SetGStar(stars);
    d.SetCurrentLevel(13);
    d.SetCurrentBoss(2);
    if (nameMode == "null")
        d.SetGameName(std::nullopt);
    else if (nameMode == "empty")
        d.SetGameName(std::string());
    else
        d.SetGameName(std::string("Kai \u00c6\u2713"));
    d.SetGameSound(0.25f);
    d.SetGameEffect(0.8f);
    d.SetPotHp(3);
    d.SetPotAtk(4);
    SaveRecord::AchievementCounters counters{};
    SaveRecord::AchievementFlags reached{};
    SaveRecord::AchievementFlags bought{};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        counters[i] = static_cast<std::int32_t>(i * 1000 + 7);
        // The two patterns give all four pairs: index 0 has both set, 2 only reached, 5 only
        // bought, 1 neither.
        reached[i] = i % 2 == 0;
        bought[i] = i % 5 == 0;
    }
    // Replaces the 7 from the loop; both ends of the int range must survive encoding.
    counters[0] = INT_MIN;
    counters[17] = INT_MAX;
    d.SetAchievementTemp(counters);
    d.SetAchievementStatus(reached);
    d.SetAchievementBuyStatus(bought);
    d.SetGoGameStatus(2);
    SaveRecord::CodeFlags codes{};
    codes[3] = true;
    codes[9] = true;
    d.SetCodeStatus(codes);
    d.SetGiftTime(DateTime::localFromCivil(2024, 2, 29, 23, 59, 58, 1234567));
    d.SetRewardTime(DateTime::localFromCivil(2025, 12, 31, 1, 2, 3, 9999999));
    d.SetInPlayGameGold(321);
    d.SetInPlayGameKillMonster(27);
    d.SetAtkSkillTemp(37.5f);
    d.SetGift1000(2);
    d.SetGift5000(1);
    d.SetBossCurrentTime01(61.25f);
    // Neither 0.1 nor 0.001 is exact in binary, unlike 61.25, so a lossy conversion would show
    // here.
    d.SetBossCurrentTime02(0.1f);
    d.SetBossCurrentTime03(0.001f);
    d.SetOpenMenuShop(2);
    d.SetRewardGiveGoldBool(true);
    d.SetVoteBool(true);
    return d;
}

}  // namespace eb::test
