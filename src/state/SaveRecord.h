#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "state/DateTime.h"
#include "state/Progression.h"

namespace eb {

// The plain record that the save file holds: the 41 lasting values of the save state, in the
// order in which they are declared and written. The save state copies its fields into a record
// before a save and out of one after a load; other code reaches a record only through its getters
// and setters. Two records are equal when every member would be written with the same bytes
// (floats are compared bit for bit).
class SaveRecord {
public:
    static constexpr std::size_t kLevelCount = std::size_t(eb::kLevelCount);
    static constexpr std::size_t kAchievementCount = 18;
    static constexpr std::size_t kCodeCount = 10;
    static constexpr std::size_t kMemberCount = 41;

    using LevelFlags = std::array<bool, kLevelCount>;
    using LevelStars = std::array<std::int32_t, kLevelCount>;
    using AchievementCounters = std::array<std::int32_t, kAchievementCount>;
    using AchievementFlags = std::array<bool, kAchievementCount>;
    using CodeFlags = std::array<bool, kCodeCount>;

    // The members' names as the save file spells them, in declared order.
    static constexpr std::array<std::string_view, kMemberCount> kMemberNames = {
        "isGameStartedFirstTime",
        "playerDamage",
        "playerCritic",
        "playerHealth",
        "playerDefense",
        "playerUpLevel",
        "petUpLevel",
        "petDamage",
        "petCritic",
        "inGameGold",
        "itemRedStone",
        "itemPetEgg",
        "itemKey",
        "itemStamina",
        "levels",
        "gStar",
        "currentLevelNumber",
        "currentBossNumber",
        "gameName",
        "gameSound",
        "gameEffect",
        "potHp",
        "potAtk",
        "achievementTemp",
        "achievementStatus",
        "achievementBuyStatus",
        "goGameStatus",
        "codeStatus",
        "giftTime",
        "rewardTime",
        "inPlayStockGold",
        "inPlayStockMonster",
        "atkSkillTemp",
        "gift1000",
        "gift5000",
        "bossCurrentTime01",
        "bossCurrentTime02",
        "bossCurrentTime03",
        "openMenuShop",
        "rewardGiveGoldBool",
        "voteBool",
    };

    bool GetIsGameStartedFirstTime() const { return isGameStartedFirstTime_; }
    void SetIsGameStartedFirstTime(bool value) { isGameStartedFirstTime_ = value; }
    float GetPlayerDamage() const { return playerDamage_; }
    void SetPlayerDamage(float value) { playerDamage_ = value; }
    float GetPlayerCritic() const { return playerCritic_; }
    void SetPlayerCritic(float value) { playerCritic_ = value; }
    float GetPlayerHealth() const { return playerHealth_; }
    void SetPlayerHealth(float value) { playerHealth_ = value; }
    float GetPlayerDefense() const { return playerDefense_; }
    void SetPlayerDefense(float value) { playerDefense_ = value; }
    std::int32_t GetPlayerUpLevel() const { return playerUpLevel_; }
    void SetPlayerUpLevel(std::int32_t value) { playerUpLevel_ = value; }
    std::int32_t GetPetUpLevel() const { return petUpLevel_; }
    void SetPetUpLevel(std::int32_t value) { petUpLevel_ = value; }
    float GetPetDamage() const { return petDamage_; }
    void SetPetDamage(float value) { petDamage_ = value; }
    float GetPetCritic() const { return petCritic_; }
    void SetPetCritic(float value) { petCritic_ = value; }
    std::int32_t GetInGameGold() const { return inGameGold_; }
    void SetInGameGold(std::int32_t value) { inGameGold_ = value; }
    std::int32_t GetItemRedStone() const { return itemRedStone_; }
    void SetItemRedStone(std::int32_t value) { itemRedStone_ = value; }
    std::int32_t GetItemPetEgg() const { return itemPetEgg_; }
    void SetItemPetEgg(std::int32_t value) { itemPetEgg_ = value; }
    std::int32_t GetItemKey() const { return itemKey_; }
    void SetItemKey(std::int32_t value) { itemKey_ = value; }
    std::int32_t GetItemStamina() const { return itemStamina_; }
    void SetItemStamina(std::int32_t value) { itemStamina_ = value; }
    const LevelFlags& GetLevels() const { return levels_; }
    void SetLevels(LevelFlags value) { levels_ = std::move(value); }
    const LevelStars& GetGStar() const { return gStar_; }
    void SetGStar(LevelStars value) { gStar_ = std::move(value); }
    std::int32_t GetCurrentLevel() const { return currentLevelNumber_; }
    void SetCurrentLevel(std::int32_t value) { currentLevelNumber_ = value; }
    std::int32_t GetCurrentBoss() const { return currentBossNumber_; }
    void SetCurrentBoss(std::int32_t value) { currentBossNumber_ = value; }
    const std::optional<std::string>& GetGameName() const { return gameName_; }
    void SetGameName(std::optional<std::string> value) { gameName_ = std::move(value); }
    float GetGameSound() const { return gameSound_; }
    void SetGameSound(float value) { gameSound_ = value; }
    float GetGameEffect() const { return gameEffect_; }
    void SetGameEffect(float value) { gameEffect_ = value; }
    std::int32_t GetPotHp() const { return potHp_; }
    void SetPotHp(std::int32_t value) { potHp_ = value; }
    std::int32_t GetPotAtk() const { return potAtk_; }
    void SetPotAtk(std::int32_t value) { potAtk_ = value; }
    const AchievementCounters& GetAchievementTemp() const { return achievementTemp_; }
    void SetAchievementTemp(AchievementCounters value) { achievementTemp_ = std::move(value); }
    const AchievementFlags& GetAchievementStatus() const { return achievementStatus_; }
    void SetAchievementStatus(AchievementFlags value) { achievementStatus_ = std::move(value); }
    const AchievementFlags& GetAchievementBuyStatus() const { return achievementBuyStatus_; }
    void SetAchievementBuyStatus(AchievementFlags value) {
        achievementBuyStatus_ = std::move(value);
    }
    std::int32_t GetGoGameStatus() const { return goGameStatus_; }
    void SetGoGameStatus(std::int32_t value) { goGameStatus_ = value; }
    const CodeFlags& GetCodeStatus() const { return codeStatus_; }
    void SetCodeStatus(CodeFlags value) { codeStatus_ = std::move(value); }
    const DateTime& GetGiftTime() const { return giftTime_; }
    void SetGiftTime(DateTime value) { giftTime_ = std::move(value); }
    const DateTime& GetRewardTime() const { return rewardTime_; }
    void SetRewardTime(DateTime value) { rewardTime_ = std::move(value); }
    std::int32_t GetInPlayGameGold() const { return inPlayStockGold_; }
    void SetInPlayGameGold(std::int32_t value) { inPlayStockGold_ = value; }
    std::int32_t GetInPlayGameKillMonster() const { return inPlayStockMonster_; }
    void SetInPlayGameKillMonster(std::int32_t value) { inPlayStockMonster_ = value; }
    float GetAtkSkillTemp() const { return atkSkillTemp_; }
    void SetAtkSkillTemp(float value) { atkSkillTemp_ = value; }
    std::int32_t GetGift1000() const { return gift1000_; }
    void SetGift1000(std::int32_t value) { gift1000_ = value; }
    std::int32_t GetGift5000() const { return gift5000_; }
    void SetGift5000(std::int32_t value) { gift5000_ = value; }
    float GetBossCurrentTime01() const { return bossCurrentTime01_; }
    void SetBossCurrentTime01(float value) { bossCurrentTime01_ = value; }
    float GetBossCurrentTime02() const { return bossCurrentTime02_; }
    void SetBossCurrentTime02(float value) { bossCurrentTime02_ = value; }
    float GetBossCurrentTime03() const { return bossCurrentTime03_; }
    void SetBossCurrentTime03(float value) { bossCurrentTime03_ = value; }
    std::int32_t GetOpenMenuShop() const { return openMenuShop_; }
    void SetOpenMenuShop(std::int32_t value) { openMenuShop_ = value; }
    bool GetRewardGiveGoldBool() const { return rewardGiveGoldBool_; }
    void SetRewardGiveGoldBool(bool value) { rewardGiveGoldBool_ = value; }
    bool GetVoteBool() const { return voteBool_; }
    void SetVoteBool(bool value) { voteBool_ = value; }

    bool operator==(const SaveRecord& other) const;

private:
    bool isGameStartedFirstTime_ = false;      // true only while a new game is being set up
    float playerDamage_ = 0.0f;                // the warrior's attack damage
    float playerCritic_ = 0.0f;                // the warrior's critical-hit chance, percent
    float playerHealth_ = 0.0f;                // the warrior's full health
    float playerDefense_ = 0.0f;               // the warrior's defence
    std::int32_t playerUpLevel_ = 0;           // the warrior's upgrade level
    std::int32_t petUpLevel_ = 0;              // the pet's upgrade level
    float petDamage_ = 0.0f;                   // the pet's attack damage
    float petCritic_ = 0.0f;                   // the pet's critical-hit chance, percent
    std::int32_t inGameGold_ = 0;              // gold
    std::int32_t itemRedStone_ = 0;            // red stones
    std::int32_t itemPetEgg_ = 0;              // pet eggs
    std::int32_t itemKey_ = 0;                 // keys
    std::int32_t itemStamina_ = 0;             // stamina
    LevelFlags levels_{};                      // levels[i]: level i+1 is open
    LevelStars gStar_{};                       // stars (0-3) of the latest finish of level i+1
    std::int32_t currentLevelNumber_ = 0;      // the chosen level, 0-based
    std::int32_t currentBossNumber_ = 0;       // the chosen boss, 0-based
    std::optional<std::string> gameName_;      // the player's name (UTF-8); no value is a null name
    float gameSound_ = 0.0f;                   // music volume, 0 to 1
    float gameEffect_ = 0.0f;                  // sound-effect volume, 0 to 1
    std::int32_t potHp_ = 0;                   // health potions
    std::int32_t potAtk_ = 0;                  // attack potions
    AchievementCounters achievementTemp_{};    // progress counter of each achievement
    AchievementFlags achievementStatus_{};     // achievement i has reached its target
    AchievementFlags achievementBuyStatus_{};  // the reward of achievement i is collected
    std::int32_t goGameStatus_ =
        0;                    // where the loading scene goes: 1 level, 2 boss fight, else hub
    CodeFlags codeStatus_{};  // gift code i has been used
    DateTime giftTime_;       // local time the daily gift was last collected
    DateTime rewardTime_;     // local time the last advert reward was given
    std::int32_t inPlayStockGold_ = 0;     // gold picked up in the current level run
    std::int32_t inPlayStockMonster_ = 0;  // enemies killed in the current level run
    float atkSkillTemp_ = 0.0f;            // extra strike damage of the working attack potion
    std::int32_t gift1000_ =
        0;  // 1: the 1000-gold star gift is still to be collected, 2: collected
    std::int32_t gift5000_ = 0;        // the same for the 5000-gold star gift
    float bossCurrentTime01_ = 0.0f;   // best won fight against boss 1, seconds; 0: not won
    float bossCurrentTime02_ = 0.0f;   // the same for boss 2, seconds
    float bossCurrentTime03_ = 0.0f;   // the same for boss 3, seconds
    std::int32_t openMenuShop_ = 0;    // 2: the hub opens on the shop tab, 1: it does not
    bool rewardGiveGoldBool_ = false;  // an advert reward's notice is still open
    bool voteBool_ = false;            // the player has followed the rate link
};

}  // namespace eb
