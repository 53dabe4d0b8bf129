// The bosses are counted once (kBossCount); every other list of them (the variant records, the
// arenas, the fight scene's bosses and per-boss tables, the selection buttons, the save's best
// times) must agree with it, so that a boss added or dropped in one place fails here instead of
// indexing past a list in play.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "bosses/ArenaPicker.h"
#include "bosses/Boss.h"
#include "bosses/BossFightHud.h"
#include "bosses/BossRewardScreen.h"
#include "bosses/BossRunRules.h"
#include "bosses/BossSelect.h"
#include "flow/SceneFixture.h"
#include "platform/ContentRoot.h"
#include "state/BossRoster.h"
#include "state/Progression.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

// Boss::instance is static and outlives a single test, so its slots are emptied before each test
// to keep a boss of an earlier one from being found.
struct BossRosterTest : test::SceneFixture {
    BossRosterTest() {
        for (auto& slot : Boss::instance) slot.reset();
    }
};

TEST(BossRoster, VariantRecordsAndArenaFilesAreOnePerBoss) {
    std::ifstream in(contentRoot() / "bosses.json");
    const auto variants = nlohmann::json::parse(in);
    std::set<int> slots;
    for (auto& [name, record] : variants.items()) {
        // Keys that begin with an underscore are not counted as bosses.
        if (name.starts_with("_")) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(record.contains("slot"));
        slots.insert(record["slot"].get<int>());
    }
    // The set merges repeated slots, so two records sharing one make the count too small. Stopping
    // here also keeps an empty set from being dereferenced below. With the count right, a lowest
    // slot of 0 and a highest of kBossCount - 1 leave no room for a gap: for three bosses, {0, 1,
    // 3} has the right size but fails on its last slot.
    ASSERT_EQ(int(slots.size()), kBossCount) << "one variant record per boss, each its own slot";
    EXPECT_EQ(*slots.begin(), 0);
    EXPECT_EQ(*slots.rbegin(), kBossCount - 1);

    // The count catches a surplus arena and the loop a misnamed one: with three bosses, arena1,
    // arena2 and arena4 pass the count but fail at 3.
    int arenas = 0;
    for (const auto& entry : fs::directory_iterator(contentRoot() / "arenas"))
        if (entry.path().extension() == ".tmj") ++arenas;
    EXPECT_EQ(arenas, kBossCount);
    for (int n = 1; n <= kBossCount; ++n)
        EXPECT_TRUE(fs::exists(contentRoot() / "arenas" / ("arena" + std::to_string(n) + ".tmj")))
            << n;
}

TEST(BossRoster, TheSaveKeepsOneBestTimePerBossAndNoneBeyond) {
    SaveState base;
    // Collecting addresses shows that no two bosses share a field. A single null would still count
    // as one distinct entry, hence the separate check for it.
    std::set<const float*> slots;
    for (int boss = 0; boss < kBossCount; ++boss) slots.insert(BossRunRules::bestTime(base, boss));
    EXPECT_EQ(int(slots.size()), kBossCount);
    EXPECT_FALSE(slots.contains(nullptr));
    EXPECT_EQ(BossRunRules::bestTime(base, kBossCount), nullptr);
    EXPECT_EQ(BossRunRules::bestTime(base, -1), nullptr);
}

TEST_F(BossRosterTest, TheFightSceneHoldsAnArenaABossAndATableRowPerBoss) {
    withSave([](SaveState& b) { b.currentBossNumber = 0; });
    open("BGAME");
    ArenaPicker* picker = ArenaPicker::instance.get();
    ASSERT_NE(picker, nullptr);
    // Both sizes are fatal checks because the loop below indexes the two lists up to kBossCount.
    ASSERT_EQ(int(picker->_levelImage.size()), kBossCount);
    ASSERT_EQ(int(picker->_levelBoss.size()), kBossCount);
    for (int i = 0; i < kBossCount; ++i) {
        SCOPED_TRACE(i);
        const std::size_t at = std::size_t(i);
        ASSERT_TRUE(picker->_levelImage[at]);
        ASSERT_TRUE(picker->_levelBoss[at]);
        Boss* boss = picker->_levelBoss[at]->getComponent<Boss>();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->slotNumber(), i) << "the arena's boss reads its own variant record";
    }
    BossFightHud* hud = BossFightHud::instance.get();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(int(hud->replayKeyCount.size()), kBossCount);
    const BossRewardScreen& r = get<BossRewardScreen>("Canvas/BossFinish");
    for (const auto* list : {&r.redStoneReward, &r.petEggReward, &r.keyReward, &r.staminaReward})
        EXPECT_EQ(int(list->size()), kBossCount);
}

TEST_F(BossRosterTest, EachSelectionButtonEntersItsOwnBoss) {
    open("BOSS");
    BossSelect& select = get<BossSelect>("Canvas");
    EXPECT_EQ(int(select.priceText.size()), kBossCount);
    EXPECT_EQ(int(select.bestTimeText.size()), kBossCount);
    EXPECT_EQ(int(select.bossLevel.size()), kBossCount);
    // The name just past the last boss, Boss_4 if there are three, must be missing from the scene
    // and also be refused by the name parser.
    const std::string past = "Boss_" + std::to_string(kBossCount + 1);
    EXPECT_EQ(find("Canvas/Bosses/" + past), nullptr);
    EXPECT_FALSE(BossRunRules::bossFromButtonName(past));
    for (int boss = 0; boss < kBossCount; ++boss) {
        const std::string button = "Boss_" + std::to_string(boss + 1);
        SCOPED_TRACE(button);
        // Plenty of keys and a high level keep the key and level notices from stopping the press.
        // The boss number starts at -1, so neither a default of 0 nor the previous round's choice
        // can pass for this button's.
        withSave([](SaveState& b) {
            b.itemKey = 1000;
            b.playerUpLevel = 20;
            b.currentBossNumber = -1;
        });
        // The last press left the selection scene, and opening it again also makes it load the
        // save just prepared.
        open("BOSS");
        ASSERT_NE(find("Canvas/Bosses/" + button), nullptr);
        press(button);
        EXPECT_EQ(sceneName(), "LOAD");
        // The loading scene has its own save state, read from the file, so this also shows that
        // the choice was saved before the scene changed.
        EXPECT_EQ(base().currentBossNumber, boss);
    }
}

}  // namespace
}  // namespace eb
