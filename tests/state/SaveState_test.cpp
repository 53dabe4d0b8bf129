#include "state/SaveState.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>

#include "SampleGameData.h"
#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "state/Nrbf.h"
#include "state/StatTables.h"
#include "support/FailingDisk.h"
#include "support/TempDir.h"

namespace eb {
namespace {

struct BaseTest : ::testing::Test {
    // The data path has to be set before any scene loads, since SaveState looks for its file there
    // as the scene comes up. The scene is only registered here, so a test can still put a file in
    // place before calling load.
    void SetUp() override {
        engine.services().persistentDataPath = dir.path();
        engine.services().clock.freeze();
        setupGameContent(engine);
        engine.scenes().add("Plain",
                            [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
    }
    std::filesystem::path file() const { return dir.path() / "GameData.dat"; }
    void writeFile(const std::string& bytes) { std::ofstream(file(), std::ios::binary) << bytes; }
    // Gives an empty string for a missing file too, so callers check existence or emptiness
    // separately.
    std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every call replaces the scene and with it the SaveState, so a reference from an earlier call
    // must not be used after the next one. Values needed for a comparison are copied out first.
    SaveState& load() {
        engine.loadSceneNow("Plain");
        return *SaveState::instance;
    }

    // Declared before the engine, so it is destroyed after it: the folder still exists while the
    // engine shuts down.
    test::TempDir dir;
    Engine engine;
};

TEST_F(BaseTest, FirstStartSetsUpANewGameAndWritesIt) {
    SaveState& b = load();
    EXPECT_EQ(b.inGameGold, 1000);
    EXPECT_EQ(b.itemStamina, 20);
    EXPECT_EQ(b.itemRedStone, 10);
    EXPECT_EQ(b.itemPetEgg, 10);
    EXPECT_EQ(b.itemKey, 10);
    EXPECT_EQ(b.potHp, 10);
    EXPECT_EQ(b.potAtk, 10);
    EXPECT_EQ(b.playerUpLevel, 1);
    // The stats of level 1 are row 0 of the tables, the same 1100, 100, 11 and 5 that the stat
    // table test reads through WarriorStats.
    EXPECT_EQ(b.playerHealth, 1100.0f);
    EXPECT_EQ(b.playerDamage, 100.0f);
    EXPECT_EQ(b.playerCritic, 11.0f);
    EXPECT_EQ(b.playerDefense, 5.0f);
    EXPECT_EQ(b.petUpLevel, 1);
    EXPECT_EQ(b.petDamage, 50.0f);
    EXPECT_EQ(b.petCritic, 11.0f);
    EXPECT_EQ(b.gameSound, 0.5f);
    EXPECT_EQ(b.gameEffect, 0.5f);
    EXPECT_EQ(b.gift1000, 1);
    EXPECT_EQ(b.openMenuShop, 1);
    EXPECT_EQ(b.levels, SaveRecord::LevelFlags{});
    EXPECT_EQ(b.gStar, SaveRecord::LevelStars{});
    // Cleared by the new game before it is written; a file with the flag still set would be
    // replaced at the next load.
    EXPECT_FALSE(b.isGameStartedFirstTime);
    ASSERT_TRUE(std::filesystem::exists(file()));

    // Taken before the second load, which destroys `b`.
    auto first = b.toJson();
    SaveState& again = load();
    EXPECT_EQ(again.toJson(), first);
}

TEST_F(BaseTest, AChangeNotSavedIsLostWithTheScene) {
    SaveState& b = load();
    b.inGameGold = 5;
    // The change to 5 never reached the file, so the 1000 written at the first start comes back.
    // Only the 7 below, followed by Save, outlives its scene.
    SaveState& next = load();
    EXPECT_EQ(next.inGameGold, 1000);
    next.inGameGold = 7;
    next.Save();
    EXPECT_EQ(load().inGameGold, 7);
}

TEST_F(BaseTest, ARecordMarkedAsFirstStartIsReplacedByANewGame) {
    SaveRecord d;
    d.SetIsGameStartedFirstTime(true);
    d.SetInGameGold(77777);
    auto bytes = encodeGameData(d);
    writeFile(std::string(bytes.begin(), bytes.end()));
    SaveState& b = load();
    EXPECT_EQ(b.inGameGold, 1000);
    // The record decoded without trouble and was only marked for replacement, so it is not treated
    // as damage.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "GameData.dat.bad"));
    EXPECT_EQ(load().inGameGold, 1000);
}

TEST_F(BaseTest, AnUnreadableFileIsKeptAsideAndANewGameStarts) {
    // The length is given for the last one because its literal begins with a zero byte and would
    // otherwise make an empty string.
    const std::string damaged[] = {"", "not a save file", std::string("\0\1\0\0\0", 5)};
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        // Replaces the new game saved by the round before, so each round starts from a damaged
        // file. The copies pile up: round 0 makes .bad, round 1 .bad.1 and round 2 .bad.2.
        writeFile(damaged[i]);
        SaveState& b = load();
        EXPECT_EQ(b.inGameGold, 1000);
        std::string aside = i == 0 ? "GameData.dat.bad" : "GameData.dat.bad." + std::to_string(i);
        ASSERT_TRUE(std::filesystem::exists(dir.path() / aside)) << aside;
        EXPECT_EQ(readFile(dir.path() / aside), damaged[i]);
    }
    // The new game written over it reads back.
    EXPECT_EQ(load().inGameGold, 1000);
    // Would exist if the new game from the last round had itself been found unreadable.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "GameData.dat.bad.3"));
}

// A save file the game cannot open is the player's, not damage: it is never moved or written
// over, the session plays on a new game kept in memory from scene to scene, and the player is
// told once.
TEST_F(BaseTest, ASaveThatCannotBeOpenedIsLeftAloneAndTheSessionPlaysOnInMemory) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> unchanged;
    };
    std::vector<Case> cases = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); },
         [](const fs::path& f) { return fs::is_directory(f / "inside"); }},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         [](const fs::path& f) { return fs::is_fifo(f); }},
        {"a link to itself", [](const fs::path& f) { fs::create_symlink(f, f); },
         [](const fs::path& f) { return fs::is_symlink(f); }},
    };
    if (::geteuid() != 0)  // permissions do not hold back the superuser
        cases.push_back(
            {"a file we may not read",
             [](const fs::path& f) {
                 std::ofstream(f) << "someone else's";
                 fs::permissions(f, fs::perms::none);
             },
             [](const fs::path& f) { return fs::status(f).permissions() == fs::perms::none; }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps the obstacles apart and lets the entry count below expect
        // exactly one.
        const fs::path folder = dir.path() / c.what;
        fs::create_directories(folder);
        // Takes effect at the next load; the engine and its registered scenes are kept.
        engine.services().persistentDataPath = folder;
        c.make(folder / "GameData.dat");

        SaveState& first = load();
        EXPECT_EQ(first.inGameGold, 1000);
        EXPECT_TRUE(SaveState::saveProblem());
        // Taking the notice clears it, so the second call gives false although the problem itself
        // lasts.
        EXPECT_TRUE(SaveState::takeSaveProblemNotice());
        EXPECT_FALSE(SaveState::takeSaveProblemNotice());
        first.inGameGold = 1234;
        // Must neither fail the session nor touch the path; the value is kept in memory, and the
        // load below finds it there.
        first.Save();
        EXPECT_EQ(load().inGameGold, 1234);  // carried to the next scene

        EXPECT_TRUE(c.unchanged(folder / "GameData.dat"));
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++entries;
        EXPECT_EQ(entries, 1u) << "nothing moved aside or written beside it";
    }
    // The problem is kept statically and so outlives scenes. A load from a usable folder has to
    // clear it, or it would carry over to later tests in this process.
    engine.services().persistentDataPath = dir.path();
    load();
    EXPECT_FALSE(SaveState::saveProblem());
}

// A save that cannot be written (a full disk, a write failing halfway) loses nothing while the
// game runs: the next scene reads the state from memory, each later save tries the file again,
// and the first that gets through writes everything. The player is told once for each run of
// failures.
TEST_F(BaseTest, ASaveThatFailsIsKeptInMemoryAndWrittenOnceTheDiskTakesIt) {
    load().Save();
    std::string before = readFile(file());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        {
            test::FailingDisk disk;
            SaveState& b = load();
            b.inGameGold = 1000 + round;
            b.Save();
            EXPECT_TRUE(SaveState::saveProblem());
            EXPECT_TRUE(SaveState::takeSaveProblemNotice());
            SaveState& next = load();
            EXPECT_EQ(next.inGameGold, 1000 + round) << "the next scene plays on from memory";
            next.itemKey = 77;
            next.Save();
            EXPECT_FALSE(SaveState::takeSaveProblemNotice()) << "told once";
            EXPECT_TRUE(readFile(file()) == before) << "the old file is untouched";
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
                << "no half-written file beside it";
        }
        SaveState& b = load();
        EXPECT_EQ(b.itemKey, 77);
        b.Save();  // the disk takes it again
        EXPECT_FALSE(SaveState::saveProblem());
        const std::string written = readFile(file());
        auto record = decodeGameData(std::vector<std::uint8_t>(written.begin(), written.end()));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->GetInGameGold(), 1000 + round);
        EXPECT_EQ(record->GetItemKey(), 77);
        before = written;
    }
}

// A save file may hold any float; JSON has no NaN or infinity, so those print as null.
TEST_F(BaseTest, StateWithNaNAndInfinitePrintsThemAsNull) {
    SaveState& b = load();
    // Set directly on the live component and printed without saving, so this covers the JSON
    // output alone.
    b.playerDamage = std::numeric_limits<float>::quiet_NaN();
    b.gameSound = std::numeric_limits<float>::infinity();
    b.bossCurrentTime01 = -std::numeric_limits<float>::infinity();
    b.petCritic = 12.5f;
    const std::string text = b.toJson().dump();
    for (const char* field : {"playerDamage", "gameSound", "bossCurrentTime01"})
        EXPECT_NE(text.find("\"" + std::string(field) + "\":null"), std::string::npos) << field;
    EXPECT_NE(text.find("\"petCritic\":12.5"), std::string::npos);
}

// The printed state is what bots, tools and bug reports read: every member of a loaded save, in
// the file's order, as data/sample_state.json has it.
TEST_F(BaseTest, PrintsEveryMemberOfALoadedSave) {
    SaveRecord d = test::sampleRecord();
    // The sample sets this flag, and a record with it set would be discarded for a new game on
    // load.
    d.SetIsGameStartedFirstTime(false);
    d.SetGoGameStatus(0);
    const auto bytes = encodeGameData(d);
    writeFile(std::string(bytes.begin(), bytes.end()));
    std::string want = readFile(std::string(EB_TEST_DIR) + "/state/data/sample_state.json");
    // Also catches a missing file, which reads as empty; pop_back on an empty string is undefined.
    ASSERT_FALSE(want.empty());
    want.pop_back();  // the newline after it
    EXPECT_EQ(load().toJson().dump(), want);
}

TEST_F(BaseTest, NamesAndTimesSurviveToTheTick) {
    SaveState& b = load();
    EXPECT_FALSE(b.gameName.has_value());
    // A new game has no name at all. An empty name is a different state, and the file must keep
    // the two apart.
    b.gameName = "";
    // The two times differ by a single tick. Near this size neighbouring doubles are 128 apart, so
    // a detour through floating point would make them equal.
    b.giftTime = DateTime::fromTicks(638'700'000'000'000'123, DateTime::Kind::Local);
    b.rewardTime = DateTime::fromTicks(638'700'000'000'000'124, DateTime::Kind::Local);
    b.Save();
    SaveState& again = load();
    ASSERT_TRUE(again.gameName.has_value());
    EXPECT_EQ(*again.gameName, "");
    EXPECT_EQ(again.giftTime.ticks(), 638'700'000'000'000'123);
    EXPECT_EQ(again.rewardTime.ticks(), 638'700'000'000'000'124);
    EXPECT_EQ(again.giftTime.kind(), DateTime::Kind::Local);
}

// Only typing a name is limited: a longer name (written by another program) reads back whole
// and is written back as it was.
TEST_F(BaseTest, ALongNameIsKeptWhole) {
    for (const std::string& name : {std::string("Seventeen letters"),
                                    std::string(40, 'k') + "\u00e9\u4e16", std::string(300, 'n')}) {
        SaveState& b = load();
        b.gameName = name;
        b.Save();
        SaveState& again = load();
        ASSERT_TRUE(again.gameName.has_value());
        EXPECT_EQ(*again.gameName, name);
        again.Save();
        EXPECT_EQ(*load().gameName, name);
    }
}

TEST_F(BaseTest, NewGameKeepsTheFieldsItLeavesUnchanged) {
    engine.scenes().add("Preset", [](Scene& s) {
        auto& b = s.createObject("Base").addComponent<SaveState>();
        (void)b;
    });
    // Content may preset the fields that a new game leaves alone; they are saved as they are.
    engine.scenes().add("WithContent", [](Scene& s) {
        GameObject& o = s.createObject("Base");
        // Inactive while the component is added, so its start-up waits until the fields are
        // preset; activating the object then runs it. On an active object the new game would be
        // set up and saved before the presets were in place.
        o.setActive(false);
        auto& b = o.addComponent<SaveState>();
        b.currentLevelNumber = 4;
        b.gameName = "Kai";
        o.setActive(true);
    });
    engine.loadSceneNow("WithContent");
    EXPECT_EQ(SaveState::instance->currentLevelNumber, 4);
    EXPECT_EQ(SaveState::instance->gameName, std::optional<std::string>("Kai"));
    EXPECT_EQ(SaveState::instance->inGameGold, 1000);
    engine.loadSceneNow("Preset");
    // This scene presets nothing, so the 4 can only have come from the file saved by the scene
    // before.
    EXPECT_EQ(SaveState::instance->currentLevelNumber, 4);
}

TEST_F(BaseTest, StatTablesComeFromContentAndFollowTheScene) {
    engine.loadSceneNow(kFirstScene);
    engine.frame(1.0 / 60.0);  // WarriorStats and PetStats register before their first frame
    ASSERT_TRUE(WarriorStats::instance);
    ASSERT_TRUE(EnemyStats::instance);
    ASSERT_TRUE(BossStats::instance);
    ASSERT_TRUE(PetStats::instance);
    const WarriorStats& pl = *WarriorStats::instance;
    EXPECT_EQ(pl.GetPlayerHealthValue(0), 1100);
    EXPECT_EQ(pl.GetPlayerDamageValue(0), 100);
    EXPECT_EQ(pl.GetPlayerCriticValue(0), 11);
    EXPECT_EQ(pl.GetPlayerDefenseValue(0), 5);
    EXPECT_EQ(pl.pLHealthValue.size(), 20u);
    EXPECT_EQ(PetStats::instance->GetPetDamageValue(0), 50);
    EXPECT_EQ(EnemyStats::instance->sHealthValue.size(), 30u);
    // Every table rises from row to row.
    for (int k = 1; k < 20; ++k) {
        EXPECT_GT(pl.GetPlayerHealthValue(k), pl.GetPlayerHealthValue(k - 1));
        // Unlike health, the critic value may stay the same from one row to the next.
        EXPECT_GE(pl.GetPlayerCriticValue(k), pl.GetPlayerCriticValue(k - 1));
    }
    const BossStats& bv = *BossStats::instance;
    EXPECT_EQ(bv.GetBossHealthValue(2), float(bv.bHealthValue[2]));

    // Kept only to compare addresses; the object is gone once the next scene loads, so it must not
    // be dereferenced.
    const WarriorStats* old = WarriorStats::instance.get();
    engine.scenes().add("Other", [](Scene& s) {
        auto& pl2 = s.createObject("Stats").addComponent<WarriorStats>();
        // Changed before the first frame, when the table registers, so the lookup below shows that
        // the new scene's own table is in use.
        pl2.pLHealthValue[0] = 1;
    });
    engine.loadSceneNow("Other");
    EXPECT_FALSE(WarriorStats::instance);  // the old table went with its scene
    // Loading alone leaves the pointer empty; the table registers itself in this frame.
    engine.frame(1.0 / 60.0);
    ASSERT_TRUE(WarriorStats::instance);
    EXPECT_NE(WarriorStats::instance.get(), old);
    EXPECT_EQ(WarriorStats::instance->GetPlayerHealthValue(0), 1);
}

TEST(BValueTest, LooksUpTheStoredIntegerAsAFloatExactly) {
    BossStats b;
    // 16777217 is 2^24 + 1, the first positive integer a float cannot hold; it lies halfway
    // between two floats and rounds to the even one, 16777216. With three rows, index 3 is the
    // first one outside.
    b.bHealthValue = {16777217, 35000, 7};
    EXPECT_EQ(b.GetBossHealthValue(0), 16777216.0f);  // the nearest float, as a cast gives
    EXPECT_EQ(b.GetBossHealthValue(2), 7.0f);
    EXPECT_EQ(b.GetBossHealthValue(3), 0.0f);  // outside the table: logged, not a crash
}

}  // namespace
}  // namespace eb
