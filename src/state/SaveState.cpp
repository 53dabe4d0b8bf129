#include "state/SaveState.h"

#include <spdlog/spdlog.h>
#include <charconv>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Portable.h"
#include "state/Nrbf.h"
#include "state/SaveFile.h"

namespace eb {

std::filesystem::path SaveState::savePath() {
    return Engine::current().services().persistentDataPath.string() + "/GameData.dat";
}

void SaveState::awake() {
    if (!instance) instance = gameObject().getComponentRef<SaveState>();
    InitializeGameVariables();
}

void SaveState::InitializeGameVariables() {
    LoadResult result = load();
    if (result == LoadResult::Damaged) {
        // Keep the damaged file for the player (or us) to look at; never write over it.
        std::string error;
        if (auto aside = moveAside(savePath(), error))
            spdlog::warn("save file could not be read; kept it as {} and started a new game",
                         aside->string());
        else
            spdlog::error("save file could not be read and could not be moved aside: {}", error);
    }
    if (data && !data->GetIsGameStartedFirstTime()) {
        copyFrom(*data);
        return;
    }
    setUpNewGame();
}

void SaveState::setUpNewGame() {
    isGameStartedFirstTime = false;
    playerUpLevel = 1;
    playerDamage = 100.0f;
    playerCritic = 11.0f;
    playerHealth = 1100.0f;
    playerDefense = 5.0f;
    petUpLevel = 1;
    petDamage = 50.0f;
    petCritic = 11.0f;
    inGameGold = 1000;
    itemRedStone = 10;
    itemPetEgg = 10;
    itemKey = 10;
    itemStamina = 20;
    potHp = 10;
    potAtk = 10;
    gameSound = 0.5f;
    gameEffect = 0.5f;
    goGameStatus = 0;
    atkSkillTemp = 0.0f;
    gift1000 = 1;
    gift5000 = 1;
    openMenuShop = 1;
    rewardGiveGoldBool = false;
    voteBool = false;
    levels = {};
    codeStatus = {};
    achievementTemp = {};
    achievementStatus = {};
    achievementBuyStatus = {};
    gStar = {};
    giftTime = DateTime::localFromSystem(Engine::current().services().clock.now());
    rewardTime = giftTime;
    data = SaveRecord();
    copyInto(*data);
    Save();
}

void SaveState::Save() {
    if (!data) {
        // Nothing has been loaded or set up yet: writing now could only lose the file.
        spdlog::error("save skipped: the save state has not been initialised");
        return;
    }
    copyInto(*data);
    ++saveWrites_;
    const std::filesystem::path path = savePath();
    if (auto memory = inMemorySaves.find(path.string()); memory != inMemorySaves.end()) {
        memory->second.bytes = encodeGameData(*data);
        return;
    }
    std::string error;
    if (!writeFileSafely(path, encodeGameData(*data), error))
        spdlog::error("save failed: {}", error);
}

void SaveState::Load() {
    load();
}

std::optional<std::string> SaveState::saveProblem() {
    const auto memory = inMemorySaves.find(savePath().string());
    if (memory == inMemorySaves.end()) return std::nullopt;
    return memory->second.problem;
}

bool SaveState::takeSaveProblemNotice() {
    const auto memory = inMemorySaves.find(savePath().string());
    if (memory == inMemorySaves.end() || memory->second.told) return false;
    memory->second.told = true;
    return true;
}

SaveState::LoadResult SaveState::load() {
    const std::filesystem::path path = savePath();
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (auto memory = inMemorySaves.find(path.string()); memory != inMemorySaves.end()) {
        if (!memory->second.bytes) return LoadResult::Unusable;
        bytes = memory->second.bytes;
    } else {
        ReadFailure why{};
        bytes = readWholeFile(path, error, &why);
        if (!bytes && why == ReadFailure::Missing) return LoadResult::NoFile;
        if (!bytes && why == ReadFailure::Unusable) {
            spdlog::error(
                "save file {}: {}; it is left as it is, and progress is kept only "
                "until the game closes",
                path.string(), error);
            inMemorySaves[path.string()].problem = error;
            return LoadResult::Unusable;
        }
        if (!bytes) {
            spdlog::warn("save file {}: {}", path.string(), error);
            return LoadResult::Damaged;
        }
    }
    std::vector<std::string> repairs;
    auto record = decodeGameData(*bytes, &error, &repairs);
    if (!record) {
        spdlog::warn("save file {}: {}", path.string(), error);
        return LoadResult::Damaged;
    }
    for (const std::string& repair : repairs)
        spdlog::warn("save file {}: {}", path.string(), repair);
    data = std::move(*record);
    return LoadResult::Loaded;
}

void SaveState::copyFrom(const SaveRecord& d) {
    isGameStartedFirstTime = d.GetIsGameStartedFirstTime();
    playerDamage = d.GetPlayerDamage();
    playerCritic = d.GetPlayerCritic();
    playerHealth = d.GetPlayerHealth();
    playerDefense = d.GetPlayerDefense();
    playerUpLevel = d.GetPlayerUpLevel();
    petUpLevel = d.GetPetUpLevel();
    petDamage = d.GetPetDamage();
    petCritic = d.GetPetCritic();
    inGameGold = d.GetInGameGold();
    itemRedStone = d.GetItemRedStone();
    itemPetEgg = d.GetItemPetEgg();
    itemKey = d.GetItemKey();
    itemStamina = d.GetItemStamina();
    levels = d.GetLevels();
    gStar = d.GetGStar();
    currentLevelNumber = d.GetCurrentLevel();
    currentBossNumber = d.GetCurrentBoss();
    gameName = d.GetGameName();
    gameSound = d.GetGameSound();
    gameEffect = d.GetGameEffect();
    potHp = d.GetPotHp();
    potAtk = d.GetPotAtk();
    achievementTemp = d.GetAchievementTemp();
    achievementStatus = d.GetAchievementStatus();
    achievementBuyStatus = d.GetAchievementBuyStatus();
    goGameStatus = d.GetGoGameStatus();
    codeStatus = d.GetCodeStatus();
    giftTime = d.GetGiftTime();
    rewardTime = d.GetRewardTime();
    inPlayStockGold = d.GetInPlayGameGold();
    inPlayStockMonster = d.GetInPlayGameKillMonster();
    atkSkillTemp = d.GetAtkSkillTemp();
    gift1000 = d.GetGift1000();
    gift5000 = d.GetGift5000();
    bossCurrentTime01 = d.GetBossCurrentTime01();
    bossCurrentTime02 = d.GetBossCurrentTime02();
    bossCurrentTime03 = d.GetBossCurrentTime03();
    openMenuShop = d.GetOpenMenuShop();
    rewardGiveGoldBool = d.GetRewardGiveGoldBool();
    voteBool = d.GetVoteBool();
}

void SaveState::copyInto(SaveRecord& d) const {
    d.SetIsGameStartedFirstTime(isGameStartedFirstTime);
    d.SetPlayerDamage(playerDamage);
    d.SetPlayerCritic(playerCritic);
    d.SetPlayerHealth(playerHealth);
    d.SetPlayerDefense(playerDefense);
    d.SetPlayerUpLevel(playerUpLevel);
    d.SetPetUpLevel(petUpLevel);
    d.SetPetDamage(petDamage);
    d.SetPetCritic(petCritic);
    d.SetInGameGold(inGameGold);
    d.SetItemRedStone(itemRedStone);
    d.SetItemPetEgg(itemPetEgg);
    d.SetItemKey(itemKey);
    d.SetItemStamina(itemStamina);
    d.SetLevels(levels);
    d.SetGStar(gStar);
    d.SetCurrentLevel(currentLevelNumber);
    d.SetCurrentBoss(currentBossNumber);
    d.SetGameName(gameName);
    d.SetGameSound(gameSound);
    d.SetGameEffect(gameEffect);
    d.SetPotHp(potHp);
    d.SetPotAtk(potAtk);
    d.SetAchievementTemp(achievementTemp);
    d.SetAchievementStatus(achievementStatus);
    d.SetAchievementBuyStatus(achievementBuyStatus);
    d.SetGoGameStatus(goGameStatus);
    d.SetCodeStatus(codeStatus);
    d.SetGiftTime(giftTime);
    d.SetRewardTime(rewardTime);
    d.SetInPlayGameGold(inPlayStockGold);
    d.SetInPlayGameKillMonster(inPlayStockMonster);
    d.SetAtkSkillTemp(atkSkillTemp);
    d.SetGift1000(gift1000);
    d.SetGift5000(gift5000);
    d.SetBossCurrentTime01(bossCurrentTime01);
    d.SetBossCurrentTime02(bossCurrentTime02);
    d.SetBossCurrentTime03(bossCurrentTime03);
    d.SetOpenMenuShop(openMenuShop);
    d.SetRewardGiveGoldBool(rewardGiveGoldBool);
    d.SetVoteBool(voteBool);
}

namespace {
// A float as the shortest decimal that reads back as the same float (0.1, not 0.100000001);
// JSON has no NaN or infinity, so those (which a save file can hold) are null.
nlohmann::ordered_json shortest(float v) {
    if (!std::isfinite(v)) return nullptr;
    return nlohmann::ordered_json::parse(shortestDecimal(v));
}
template <class A>
nlohmann::ordered_json array(const A& a) {
    return nlohmann::ordered_json(std::vector<typename A::value_type>(a.begin(), a.end()));
}
}  // namespace

nlohmann::ordered_json SaveState::toJson() const {
    nlohmann::ordered_json j;
    j["isGameStartedFirstTime"] = isGameStartedFirstTime;
    j["playerDamage"] = shortest(playerDamage);
    j["playerCritic"] = shortest(playerCritic);
    j["playerHealth"] = shortest(playerHealth);
    j["playerDefense"] = shortest(playerDefense);
    j["playerUpLevel"] = playerUpLevel;
    j["petUpLevel"] = petUpLevel;
    j["petDamage"] = shortest(petDamage);
    j["petCritic"] = shortest(petCritic);
    j["inGameGold"] = inGameGold;
    j["itemRedStone"] = itemRedStone;
    j["itemPetEgg"] = itemPetEgg;
    j["itemKey"] = itemKey;
    j["itemStamina"] = itemStamina;
    j["levels"] = array(levels);
    j["gStar"] = array(gStar);
    j["currentLevelNumber"] = currentLevelNumber;
    j["currentBossNumber"] = currentBossNumber;
    j["gameName"] = gameName ? nlohmann::ordered_json(*gameName) : nlohmann::ordered_json();
    j["gameSound"] = shortest(gameSound);
    j["gameEffect"] = shortest(gameEffect);
    j["potHp"] = potHp;
    j["potAtk"] = potAtk;
    j["achievementTemp"] = array(achievementTemp);
    j["achievementStatus"] = array(achievementStatus);
    j["achievementBuyStatus"] = array(achievementBuyStatus);
    j["goGameStatus"] = goGameStatus;
    j["codeStatus"] = array(codeStatus);
    j["giftTime"] = giftTime.ticks();
    j["rewardTime"] = rewardTime.ticks();
    j["inPlayStockGold"] = inPlayStockGold;
    j["inPlayStockMonster"] = inPlayStockMonster;
    j["atkSkillTemp"] = shortest(atkSkillTemp);
    j["gift1000"] = gift1000;
    j["gift5000"] = gift5000;
    j["bossCurrentTime01"] = shortest(bossCurrentTime01);
    j["bossCurrentTime02"] = shortest(bossCurrentTime02);
    j["bossCurrentTime03"] = shortest(bossCurrentTime03);
    j["openMenuShop"] = openMenuShop;
    j["rewardGiveGoldBool"] = rewardGiveGoldBool;
    j["voteBool"] = voteBool;
    return j;
}

}  // namespace eb
