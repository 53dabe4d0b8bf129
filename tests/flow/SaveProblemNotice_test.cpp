#include "flow/SaveProblemNotice.h"

#include <gtest/gtest.h>

#include <chrono>

#include "flow/SceneFixture.h"
#include "state/Nrbf.h"
#include "state/SaveFile.h"
#include "support/FailingDisk.h"

namespace eb {
namespace {

using SaveProblemNoticeTest = test::SceneFixture;

TEST_F(SaveProblemNoticeTest, APlayerWhoseSaveCannotBeOpenedIsToldOnce) {
    // A folder takes the save file's place, and its subfolder keeps it from being removed as an
    // empty one.
    std::filesystem::create_directories(dir.path() / "GameData.dat" / "inside");
    open("START");
    ASSERT_TRUE(shown("Canvas/SaveProblemNotice"));
    press("SaveProblemClose");
    EXPECT_FALSE(shown("Canvas/SaveProblemNotice"));
    open("PUBLIC");
    EXPECT_FALSE(shown("Canvas/SaveProblemNotice"));
    open("START");
    EXPECT_FALSE(shown("Canvas/SaveProblemNotice"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "GameData.dat" / "inside"));
}

// On a disk that takes no more writes the player is told at once and plays on: what was bought,
// named and collected stays through every scene, a level and a boss fight can be entered, and
// everything reaches the file with the first save that gets through.
TEST_F(SaveProblemNoticeTest, OnAFailingDiskThePlayerIsToldAndNothingIsUndone) {
    withSave([](SaveState& b) {
        b.voteBool = true;  // no rate prompt over the hub
        b.itemKey = 40;
        b.playerUpLevel = 9;
    });
    open("PUBLIC");
    const int gold = base().inGameGold;
    auto disk = std::make_unique<test::FailingDisk>();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<bool(const SaveState&)> kept;
    };
    const Step steps[] = {
        {"a purchase",
         [&] {
             press("Shop");
             press("BuyRedStone");
             press("ShopClose");
         },
         [](const SaveState& b) { return b.itemRedStone == 11; }},
        {"a name",
         [&] {
             press("Config");
             press("ConfigName");
             engine.ui().queueText("NameEntry", "Kai");
             press("NameOk");
             press("ConfigClose");
         },
         [](const SaveState& b) { return b.gameName == std::optional<std::string>("Kai"); }},
        {"the daily gift",
         [&] {
             engine.services().clock.advance(std::chrono::hours(13));
             press("Daily");
             press("DailyTake");
         },
         [&](const SaveState& b) { return b.inGameGold == gold - 100 + 300; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_TRUE(step.kept(base()));
        open("PUBLIC");
        EXPECT_TRUE(step.kept(base())) << "kept through a scene change";
    }
    EXPECT_TRUE(base().saveProblem());

    // The notice came with the first failure, while the hub was open, and only then.
    open("PUBLIC");
    EXPECT_FALSE(shown("Canvas/SaveProblemNotice"));

    // Into a level: the stamina is paid and the loading scene opens the level, not the hub.
    const int stamina = base().itemStamina;
    press("LevelMenu");
    seconds(0.2);
    ASSERT_EQ(sceneName(), "LEVEL");
    press("LBtn1");
    press("StartLevel");
    seconds(1.2);
    EXPECT_EQ(sceneName(), "LGAME");
    EXPECT_EQ(base().itemStamina, stamina - 1);

    // Into a boss fight.
    open("BOSS");
    press("Boss_1");
    seconds(1.2);
    EXPECT_EQ(sceneName(), "BGAME");
    EXPECT_EQ(base().itemKey, 30);

    // The disk takes writes again: the next save writes all of it.
    disk.reset();
    open("PUBLIC");
    EXPECT_FALSE(base().saveProblem());
    std::string error;
    const auto bytes = readWholeFile(dir.path() / "GameData.dat", error);
    ASSERT_TRUE(bytes) << error;
    const auto record = decodeGameData(*bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetItemRedStone(), 11);
    EXPECT_EQ(record->GetGameName(), std::optional<std::string>("Kai"));
    EXPECT_EQ(record->GetInGameGold(), gold - 100 + 300);
    EXPECT_EQ(record->GetItemKey(), 30);

    // A new failure after that is told again.
    disk = std::make_unique<test::FailingDisk>();
    press("Shop");
    press("BuyRedStone");
    EXPECT_TRUE(shown("Canvas/SaveProblemNotice"));
}

TEST_F(SaveProblemNoticeTest, NoNoticeWhenSavingWorks) {
    for (const char* scene : {"START", "PUBLIC"}) {
        open(scene);
        EXPECT_FALSE(shown("Canvas/SaveProblemNotice")) << scene;
    }
}

}  // namespace
}  // namespace eb
