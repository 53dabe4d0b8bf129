/*
 * Checks the star rule as a plain function, then the whole finish screen inside the game scene.
 * finishLevel opens a level with a prepared save, plants the run's gold and kills and activates
 * the menu, which pays, grades and chooses the next level. The tests then read labels and stars as
 * game time passes, or open SaveOnly to see what outlives the level. Level indexes count from
 * zero, while the labels count from one.
 */
#include "run/LevelFinish.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "flow/SceneFixture.h"
#include "game/RunHooks.h"
#include "run/LevelHud.h"
#include "state/RunRecord.h"

namespace eb {
namespace {

TEST(LevelFinishGrade, StarsByTheShareOfEnemiesKilled) {
    struct Case {
        int enemies, kills, stars;
    };
    // The cases fit a third of the enemies, rounded down: 10 give 3, so 6 kills reach two stars
    // and 9 reach three; 7 give 2, so 4 and 6 do. Below three enemies the third is 0, and even no
    // kills earn three stars. More kills than enemies stay at three.
    const Case cases[] = {
        {9, 9, 3}, {9, 6, 2}, {9, 5, 1}, {9, 0, 1}, {10, 9, 3}, {10, 6, 2}, {10, 5, 1},
        {7, 6, 3}, {7, 4, 2}, {7, 3, 1}, {2, 0, 3}, {2, 2, 3},  {0, 0, 3},  {9, 12, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelFinish::starsFor(c.enemies, c.kills), c.stars)
            << c.kills << " of " << c.enemies;
}

struct LevelFinishTest : test::SceneFixture {
    static constexpr const char* kWindow = "Canvas/FinishMenu/Window/";

    // Opens level `index` with a run's takings, then shows the finish screen.
    void finishLevel(int index, int gold, int kills,
                     const std::function<void(SaveState&)>& more = {}) {
        withSave([&](SaveState& b) {
            b.currentLevelNumber = index;
            b.goGameStatus = 1;
            // Gold held beforehand shows whether the pay is added to it or written over it.
            b.inGameGold = 100;
            if (more) more(b);
        });
        open("LGAME");
        // The warrior clears the run's counters as it starts; the run then finds gold and kills.
        frames(1);
        SaveState::instance->inPlayStockGold = gold;
        SaveState::instance->inPlayStockMonster = kills;
        find("Canvas/FinishMenu")->setActive(true);
        frames(1);
    }
    std::string label(const char* name) { return text(std::string(kWindow) + name); }
    int starsShown() {
        int n = 0;
        // Each visible star adds true as 1, so gaps in the row would not stop the count.
        for (int s = 1; s <= 3; ++s) n += shown(std::string(kWindow) + "Star" + std::to_string(s));
        return n;
    }
    LevelFinish& screen() { return get<LevelFinish>("Canvas/FinishMenu"); }
    int enemiesOf(int index) { return screen().levelMonsterCount.at(std::size_t(index)); }
};

TEST_F(LevelFinishTest, PaysGradesOpensTheNextLevelAndSaves) {
    finishLevel(3, 30, 12);
    int n = enemiesOf(3);
    EXPECT_EQ(label("LevelNumberText"), "4 / 24");
    EXPECT_EQ(label("MonsterCountText"), "12 / " + std::to_string(n));
    open("SaveOnly");
    const SaveState& b = base();
    // The 100 held before, the 30 found in the run and 10 for each of the 12 kills.
    EXPECT_EQ(b.inGameGold, 100 + 30 + 120);
    EXPECT_EQ(b.inPlayStockGold, 0);
    EXPECT_EQ(b.inPlayStockMonster, 0);
    EXPECT_EQ(b.gStar[3], LevelFinish::starsFor(n, 12));
    EXPECT_EQ(b.currentLevelNumber, 4);
    EXPECT_TRUE(b.levels[4]);
}

TEST_F(LevelFinishTest, CountsUpOverOneSecondAndLightsAStarEachSecond) {
    finishLevel(0, 30, 12);  // every enemy of level 1: three stars
    ASSERT_EQ(screen().starCount(), 3);
    // The checks fall at about 0.2, 0.8 and 1.35 s: before the count starts, half-way, and past
    // its end. That fits a one-second count starting about 0.3 s in.
    seconds(0.2);
    EXPECT_EQ(label("GoldNumberText"), "+0");
    seconds(0.6);  // half-way through the count
    int halfway = std::stoi(label("GoldNumberText").substr(1));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 30);
    seconds(0.55);
    EXPECT_EQ(label("GoldNumberText"), "+30");
    EXPECT_EQ(label("MonsterGoldText"), "(+120 )");

    // Stars at 1, 2 and 3 seconds after the screen opened, each with its sparkle.
    EXPECT_EQ(starsShown(), 1);
    seconds(1.0);
    EXPECT_EQ(starsShown(), 2);
    seconds(1.0);
    EXPECT_EQ(starsShown(), 3);
    // Two more seconds let the last sparkle grow to its full scale of 1 before the loop checks it.
    seconds(2.0);
    EXPECT_EQ(screen().starsLit(), 3);
    for (int s = 1; s <= 3; ++s) {
        GameObject* star = find(std::string(kWindow) + "Star" + std::to_string(s));
        ASSERT_EQ(star->children().size(), 1u);
        EXPECT_TRUE(star->children()[0]->activeSelf());
        EXPECT_EQ(star->children()[0]->transform().localScale().x, 1.0f);
    }
}

TEST_F(LevelFinishTest, NothingToCountShowsZeroAtOnce) {
    finishLevel(0, 0, 0);
    seconds(0.3);
    EXPECT_EQ(label("GoldNumberText"), "+0");
    EXPECT_EQ(label("MonsterGoldText"), "(+0 )");
    seconds(3);
    // No kills: one star where the level has three enemies or more, else always three.
    EXPECT_EQ(starsShown(), LevelFinish::starsFor(enemiesOf(0), 0));
}

TEST_F(LevelFinishTest, TheLastLevelStaysChosen) {
    finishLevel(23, 0, 0);
    open("SaveOnly");
    EXPECT_EQ(base().currentLevelNumber, 23);
    EXPECT_TRUE(base().levels[23]);
    // Going on from index 23, the last of 24, must not wrap round and open the first level.
    EXPECT_FALSE(base().levels[0]);
}

TEST_F(LevelFinishTest, TheLatestRunCountsEvenWithFewerStars) {
    // The run has no kills, which earns one star just where a level has three enemies or more, so
    // the expected 1 also depends on this level's enemy count.
    finishLevel(5, 0, 0, [](SaveState& b) { b.gStar[5] = 3; });
    open("SaveOnly");
    EXPECT_EQ(base().gStar[5], 1);
}

TEST_F(LevelFinishTest, ShowingTheScreenAgainDoesNotPayAgain) {
    finishLevel(0, 30, 2);
    int gold = base().inGameGold;
    find("Canvas/FinishMenu")->setActive(false);
    frames(1);
    // Fresh takings make a second payment visible: it would raise the gold by 50 and move the
    // chosen level on from 1.
    base().inPlayStockGold = 50;
    find("Canvas/FinishMenu")->setActive(true);
    frames(1);
    EXPECT_EQ(base().inGameGold, gold);
    EXPECT_EQ(base().currentLevelNumber, 1);
}

TEST_F(LevelFinishTest, ShowsTheRunsTimeAndTheLevelsBest) {
    struct Case {
        const char* what;
        std::optional<double> kept;  // the best run kept before, unassisted
        bool reached;                // the warrior walked into the finish (not a paid finish)
        bool newBest;
    } cases[] = {
        {"a first finish", std::nullopt, true, true},
        {"slower than the best", 0.5, true, false},
        {"faster than the best", 99.0, true, true},
        {"a paid finish", 99.0, false, false},
    };
    for (const Case& c : cases) {
        // Drops the best run left by the case before, so each case starts from its own kept time
        // or from none.
        std::filesystem::remove_all(dir.path() / "runs");
        if (c.kept) {
            RunRecord best;
            best.frames = {TapeFrame{100, {}}};
            best.finished = true;
            best.finishFrame = 1;
            // The run below lasts about 1.5 s, so a kept 0.5 stands and a kept 99 is beaten.
            best.seconds = *c.kept;
            std::string error;
            ASSERT_TRUE(best.writeTo(bestRunPath(RunKind::Level, 3), error)) << error;
        }
        // Index 2 is the level whose best run is filed under number 3 above.
        withSave([](SaveState& b) { b.currentLevelNumber = 2; });
        open("LGAME");
        seconds(1.5);
        if (c.reached) RunHooks::finishZoneReached = [] { return true; };
        frames(1);
        const double run = LevelHud::instance->runSeconds();
        EXPECT_NEAR(run, 1.5, 0.05) << c.what;
        find("Canvas/FinishMenu")->setActive(true);
        frames(1);
        // The hook is shared by the whole program; left set, it would make the paid finish look
        // like a walked one.
        RunHooks::finishZoneReached = nullptr;
        EXPECT_EQ(label("RunTimeText"), c.reached ? runTimeText(run) : "-") << c.what;
        // A paid finish leaves the kept 99 s as the best, and -1 marks that there is no best,
        // shown as a dash.
        const double best = c.newBest ? run : c.kept.value_or(-1);
        EXPECT_EQ(label("BestTimeText"), best >= 0 ? runTimeText(best) : "-") << c.what;
        EXPECT_EQ(shown(std::string(kWindow) + "NewBest"), c.newBest) << c.what;
    }
}

}  // namespace
}  // namespace eb
