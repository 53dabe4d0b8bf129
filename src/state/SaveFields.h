#pragma once

// The one list of the values that outlive a run. Everything that goes field by field is made from
// it: the save state's fields, the save record's members and accessors, the members of the save
// file (names, types and the order in which they are declared and written), the copy between the
// save state and the record, the state's JSON and what a new game starts with.
//
// Each line is FIELD(name, Accessor, Type, newGame):
//   name      the member's name in the save file, exactly as the file spells it; it is also the
//             save state's field and the JSON key;
//   Accessor  the record's getter and setter are Get<Accessor> and Set<Accessor>;
//   Type      the value's type; its member type in the file follows from it (bool, Int32,
//             Single, DateTime, a string that may be null, an array of bool or Int32);
//   newGame   what a new game sets: a value; kCleared (all zero); kClockNow (the local time the
//             game is set up); or kKept (the field keeps what the scene's content gave it).
// The order is the file's; changing it, a name or a type makes a different file format.

namespace eb {

// What a new game does with a field that it does not set to a value.
struct KeptOnNewGame {};
struct ClearedOnNewGame {};
struct ClockOnNewGame {};
inline constexpr KeptOnNewGame kKept{};
inline constexpr ClearedOnNewGame kCleared{};
inline constexpr ClockOnNewGame kClockNow{};

}  // namespace eb

// The array types are SaveRecord's (state/SaveRecord.h), which are in scope wherever this is used.
// clang-format off
#define EB_SAVE_FIELDS(FIELD)                                                                     \
    /* true only while a new game is being set up */                                              \
    FIELD(isGameStartedFirstTime, IsGameStartedFirstTime, bool, false)                            \
    /* the warrior's attack damage, critical-hit chance (percent), full health and defence */     \
    FIELD(playerDamage, PlayerDamage, float, 100.0f)                                              \
    FIELD(playerCritic, PlayerCritic, float, 11.0f)                                               \
    FIELD(playerHealth, PlayerHealth, float, 1100.0f)                                             \
    FIELD(playerDefense, PlayerDefense, float, 5.0f)                                              \
    /* the warrior's and the pet's upgrade levels */                                              \
    FIELD(playerUpLevel, PlayerUpLevel, std::int32_t, 1)                                          \
    FIELD(petUpLevel, PetUpLevel, std::int32_t, 1)                                                \
    /* the pet's attack damage and critical-hit chance (percent) */                               \
    FIELD(petDamage, PetDamage, float, 50.0f)                                                     \
    FIELD(petCritic, PetCritic, float, 11.0f)                                                     \
    /* gold, red stones, pet eggs, keys and stamina */                                            \
    FIELD(inGameGold, InGameGold, std::int32_t, 1000)                                             \
    FIELD(itemRedStone, ItemRedStone, std::int32_t, 10)                                           \
    FIELD(itemPetEgg, ItemPetEgg, std::int32_t, 10)                                               \
    FIELD(itemKey, ItemKey, std::int32_t, 10)                                                     \
    FIELD(itemStamina, ItemStamina, std::int32_t, 20)                                             \
    /* levels[i]: level i+1 is open; gStar[i]: stars (0-3) of the latest finish of level i+1 */   \
    FIELD(levels, Levels, SaveRecord::LevelFlags, kCleared)                                       \
    FIELD(gStar, GStar, SaveRecord::LevelStars, kCleared)                                         \
    /* the chosen level and boss, 0-based */                                                      \
    FIELD(currentLevelNumber, CurrentLevel, std::int32_t, kKept)                                  \
    FIELD(currentBossNumber, CurrentBoss, std::int32_t, kKept)                                    \
    /* the player's name (UTF-8); none, empty or "Warrior": no name chosen */                     \
    FIELD(gameName, GameName, std::optional<std::string>, kKept)                                  \
    /* music and sound-effect volumes, 0 to 1 */                                                  \
    FIELD(gameSound, GameSound, float, 0.5f)                                                      \
    FIELD(gameEffect, GameEffect, float, 0.5f)                                                    \
    /* health and attack potions */                                                               \
    FIELD(potHp, PotHp, std::int32_t, 10)                                                         \
    FIELD(potAtk, PotAtk, std::int32_t, 10)                                                       \
    /* per achievement: its progress counter, whether it has reached its target, whether its  */ \
    /* reward is collected */                                                                     \
    FIELD(achievementTemp, AchievementTemp, SaveRecord::AchievementCounters, kCleared)            \
    FIELD(achievementStatus, AchievementStatus, SaveRecord::AchievementFlags, kCleared)           \
    FIELD(achievementBuyStatus, AchievementBuyStatus, SaveRecord::AchievementFlags, kCleared)     \
    /* where the loading scene goes: kGoLevel, kGoBoss, else the hub */                           \
    FIELD(goGameStatus, GoGameStatus, std::int32_t, 0)                                            \
    /* gift code i has been used */                                                               \
    FIELD(codeStatus, CodeStatus, SaveRecord::CodeFlags, kCleared)                                \
    /* local times the daily gift was last collected and the last advert reward was given */      \
    FIELD(giftTime, GiftTime, DateTime, kClockNow)                                                \
    FIELD(rewardTime, RewardTime, DateTime, kClockNow)                                            \
    /* gold picked up and enemies killed in the current level run */                              \
    FIELD(inPlayStockGold, InPlayGameGold, std::int32_t, kKept)                                   \
    FIELD(inPlayStockMonster, InPlayGameKillMonster, std::int32_t, kKept)                         \
    /* extra strike damage of the working attack potion */                                        \
    FIELD(atkSkillTemp, AtkSkillTemp, float, 0.0f)                                                \
    /* the 1000- and 5000-gold star gifts: 1 still to be collected, 2 collected */                \
    FIELD(gift1000, Gift1000, std::int32_t, 1)                                                    \
    FIELD(gift5000, Gift5000, std::int32_t, 1)                                                    \
    /* best won fight against bosses 1, 2 and 3, seconds; 0: not yet won */                       \
    FIELD(bossCurrentTime01, BossCurrentTime01, float, kKept)                                     \
    FIELD(bossCurrentTime02, BossCurrentTime02, float, kKept)                                     \
    FIELD(bossCurrentTime03, BossCurrentTime03, float, kKept)                                     \
    /* 2: the hub opens on the shop tab, 1: it does not */                                        \
    FIELD(openMenuShop, OpenMenuShop, std::int32_t, 1)                                            \
    /* an advert reward's notice is still open */                                                 \
    FIELD(rewardGiveGoldBool, RewardGiveGoldBool, bool, false)                                    \
    /* the player has followed the rate link */                                                   \
    FIELD(voteBool, VoteBool, bool, false)
// clang-format on
