#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "state/DateTime.h"
#include "state/SaveRecord.h"

namespace eb {

// Values of `SaveState::goGameStatus`: what the loading scene opens next (anything else: the hub).
inline constexpr int kGoLevel = 1;  // a level
inline constexpr int kGoBoss = 2;   // a boss fight

// The save state: every value that outlives a run. Each scene holds one; on creation it
// registers itself in `instance` and reloads the whole state from GameData.dat, so the file is
// the only carrier of state between scenes. Other components change the fields directly and
// call Save() after every lasting change.
class SaveState : public Component {
public:
    static inline Ref<SaveState> instance;

    bool isGameStartedFirstTime = false;
    std::int32_t playerUpLevel = 0;
    float playerDamage = 0.0f;
    float playerCritic = 0.0f;  // percent
    float playerHealth = 0.0f;
    float playerDefense = 0.0f;
    std::int32_t petUpLevel = 0;
    float petDamage = 0.0f;
    float petCritic = 0.0f;  // percent
    std::int32_t inGameGold = 0;
    std::int32_t itemRedStone = 0;
    std::int32_t itemPetEgg = 0;
    std::int32_t itemKey = 0;
    std::int32_t itemStamina = 0;
    SaveRecord::LevelFlags levels{};      // levels[i]: level i+1 is open
    SaveRecord::LevelStars gStar{};       // stars of the latest finish of level i+1
    std::int32_t currentLevelNumber = 0;  // 0-based
    std::int32_t currentBossNumber = 0;   // 0-based
    std::optional<std::string> gameName;  // none, empty or "Warrior": no name chosen
    float gameSound = 0.0f;               // music volume, 0 to 1
    float gameEffect = 0.0f;              // sound-effect volume, 0 to 1
    std::int32_t potHp = 0;
    std::int32_t potAtk = 0;
    SaveRecord::AchievementCounters achievementTemp{};
    SaveRecord::AchievementFlags achievementStatus{};
    SaveRecord::AchievementFlags achievementBuyStatus{};
    std::int32_t goGameStatus = 0;  // kGoLevel, kGoBoss, else the hub
    SaveRecord::CodeFlags codeStatus{};
    DateTime giftTime;    // local time of the last daily gift
    DateTime rewardTime;  // local time of the last advert reward
    std::int32_t inPlayStockGold = 0;
    std::int32_t inPlayStockMonster = 0;
    float atkSkillTemp = 0.0f;
    std::int32_t gift1000 = 0;  // 1 still to collect, 2 collected
    std::int32_t gift5000 = 0;
    float bossCurrentTime01 = 0.0f;  // best won time in seconds, 0: not yet won
    float bossCurrentTime02 = 0.0f;
    float bossCurrentTime03 = 0.0f;
    std::int32_t openMenuShop = 0;  // 2: open the shop tab when the hub starts
    bool rewardGiveGoldBool = false;
    bool voteBool = false;

    void awake() override;

    // Loads the file, then takes its values or sets up a new game and saves it.
    void InitializeGameVariables();
    // Copies every value into the record and rewrites the file. A failure goes to the log.
    void Save();
    // Reads the file into the record; on any failure the record stays as it was.
    void Load();

    // "<persistent data folder>/GameData.dat"
    static std::filesystem::path savePath();
    // Why progress cannot be saved in this session (the save file could not be opened or is not
    // a regular file, and is left untouched), or empty when saving works.
    static std::optional<std::string> saveProblem();
    // True once per session when there is a save problem the player has not been told about.
    static bool takeSaveProblemNotice();
    // The whole state as JSON keyed by field name; dates as local 100-ns ticks.
    nlohmann::ordered_json toJson() const;
    const std::optional<SaveRecord>& record() const { return data; }
    // How many saves this process has written (to the file or to the in-memory stand-in), so
    // that a screen can be shown to write only when something changed.
    static std::uint64_t saveWrites() { return saveWrites_; }

private:
    enum class LoadResult {
        Loaded,    // the record was read
        NoFile,    // there is no save file yet
        Damaged,   // a file was read but holds no readable record
        Unusable,  // the file cannot be opened or is no regular file: it is left alone
    };
    // A save path that cannot be used this session: its state is kept in memory instead, so
    // that it still carries from one scene to the next, and the file is never written.
    struct InMemorySave {
        std::string problem;
        std::optional<std::vector<std::uint8_t>> bytes;
        bool told = false;  // the player has seen the notice
    };
    static inline std::map<std::string, InMemorySave, std::less<>> inMemorySaves;
    static inline std::uint64_t saveWrites_ = 0;
    LoadResult load();
    void setUpNewGame();
    void copyFrom(const SaveRecord& d);
    void copyInto(SaveRecord& d) const;

    std::optional<SaveRecord> data;
};

}  // namespace eb
