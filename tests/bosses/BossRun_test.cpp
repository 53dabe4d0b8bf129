#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "bosses/Boss.h"
#include "bosses/BossFightHud.h"
#include "bosses/BossFightReferee.h"
#include "bosses/BossRewardScreen.h"
#include "bosses/BossRunRules.h"
#include "bosses/BossSelect.h"
#include "enemies/EnemyHitReceiver.h"
#include "flow/SceneFixture.h"
#include "game/ContentFiles.h"
#include "game/RunHooks.h"
#include "platform/Animator.h"
#include "platform/ContentRoot.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/media/SpriteText.h"
#include "platform/sdl/SortingLayers.h"
#include "player/CameraFollow.h"
#include "player/Player.h"
#include "support/BossAccess.h"
#include "support/LogCapture.h"

namespace eb {
namespace {

struct BossRunTest : test::SceneFixture {
    BossRunTest() {
        // The slots are static, so a boss from an earlier test could otherwise still be found by
        // inSlot().
        for (auto& slot : Boss::instance) slot.reset();
    }
    ~BossRunTest() override { RunHooks::clear(); }

    // Opens the fight against `boss` (0-based) with a warrior of `level` and `keys` keys.
    void fight(int boss, int level = 20, int keys = 0) {
        withSave([&](SaveState& b) {
            b.currentBossNumber = boss;
            b.goGameStatus = kGoBoss;
            b.playerUpLevel = level;
            b.itemKey = keys;
        });
        open("BGAME");
    }
    BossFightReferee& referee() { return *BossFightReferee::instance; }
    void killBoss(int boss) {
        Boss* b = Boss::inSlot(boss);
        ASSERT_NE(b, nullptr);
        test::BossAccess::leaveOneHealth(*b);
        b->receiver()->isPetAttack = true;
    }
    // Escape, or the gamepad's Start or Back: the "Pause" control going down and up.
    void backKey() {
        engine.input().queueControl("Pause", true);
        frames(1);
        engine.input().queueControl("Pause", false);
        frames(1);
    }
    // A finger on the middle of the button at `path`: whatever is drawn on top there takes it.
    void tap(const std::string& path) {
        UIElement::Rect r = get<Button>(path).canvasRect();
        Vec2 middle{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        engine.ui().queuePointer(7, 0, middle);
        engine.ui().queuePointer(7, 2, middle);
        frames(1);
    }
    // Where the object at `path` stands in the scene's drawing order (creation order).
    std::ptrdiff_t drawIndex(const std::string& path) {
        const auto& objects = engine.scene()->objects();
        GameObject* o = find(path);
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i].get() == o) return std::ptrdiff_t(i);
        return -1;
    }
    void killWarrior() {
        Player::instance->curHealth = 1;
        Player::instance->hitByTrap = true;
    }
    // Runs frames until `path` is shown; false after `limit` frames.
    bool untilShown(const std::string& path, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (shown(path)) return true;
            frames(1);
        }
        return shown(path);
    }
};

// ---- the selection scene ----

TEST_F(BossRunTest, ABossIsEnteredForItsKeysOrTheKeyNoticeShows) {
    struct Case {
        int keys;
        const char* button;
        int keysLeft;
        int boss;  // -1: no fight
    };
    // Entry costs 10, 20 and 30 keys by boss. 9 and 29 are one short and stay unspent, 10 and 30
    // are paid down to 0, and 25 - 20 leaves 5.
    for (const Case& c :
         {Case{9, "Boss_1", 9, -1}, Case{10, "Boss_1", 0, 0}, Case{25, "Boss_2", 5, 1},
          Case{29, "Boss_3", 29, -1}, Case{30, "Boss_3", 0, 2}}) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.keys));
        withSave([&](SaveState& b) {
            b.itemKey = c.keys;
            b.playerUpLevel = 20;
            // This number and the status 0 below are preset so that a refused entry can be shown
            // to change neither.
            b.currentBossNumber = 1;
            b.goGameStatus = 0;
        });
        open("BOSS");
        press(c.button);
        if (c.boss < 0) {
            EXPECT_EQ(sceneName(), "BOSS");
            EXPECT_TRUE(shown("Canvas/NoticeKeyMenu"));
            EXPECT_EQ(base().currentBossNumber, 1);
            EXPECT_EQ(base().goGameStatus, 0);
        } else {
            EXPECT_EQ(sceneName(), "LOAD");  // whose save state was read back from the file
            EXPECT_EQ(base().currentBossNumber, c.boss);
            EXPECT_EQ(base().goGameStatus, kGoBoss);
        }
        EXPECT_EQ(base().itemKey, c.keysLeft);
    }
}

// A name has to match in full, so wrong case, a trailing space or an extra digit is turned down.
// The 100 keys and level 20 rule out a refusal for any other reason, and the key notice must stay
// hidden too.
TEST_F(BossRunTest, OnlyTheThreeBossButtonNamesChooseABoss) {
    withSave([](SaveState& b) {
        b.itemKey = 100;
        b.playerUpLevel = 20;
    });
    open("BOSS");
    auto& select = get<BossSelect>("Canvas");
    for (const char* name : {"", "Boss_0", "Boss_4", "boss_1", "Boss_1 ", "Boss_12", "LBtn1"}) {
        // LoadBoss() takes the boss from the name of the pressed button. Setting that name
        // directly lets the test try names that belong to no boss button.
        engine.ui().setPressedName(name);
        select.LoadBoss();
        frames(1);
        EXPECT_EQ(sceneName(), "BOSS") << name;
        EXPECT_EQ(base().itemKey, 100) << name;
    }
    EXPECT_FALSE(shown("Canvas/NoticeKeyMenu"));
}

// The keys go 40 - 10 = 30 for the first boss, then 30 - 20 = 10 for the second. Level 9 is enough
// for the first boss but too low for the second, where closing the notice must leave the choice
// open.
TEST_F(BossRunTest, AWarriorBelowTheBossLevelIsToldFirstAndMayFightAnyway) {
    withSave([](SaveState& b) {
        b.itemKey = 40;
        b.playerUpLevel = 9;
    });
    open("BOSS");
    press("Boss_1");  // level 9 is past the first boss's 5
    EXPECT_EQ(sceneName(), "LOAD");
    EXPECT_EQ(base().itemKey, 30);

    open("BOSS");
    press("Boss_2");
    EXPECT_TRUE(shown("Canvas/NoticeLvl10Menu"));
    EXPECT_EQ(base().itemKey, 30) << "nothing is paid while the notice asks";
    press("NoticeLvl10Close");
    EXPECT_FALSE(shown("Canvas/NoticeLvl10Menu"));
    press("Boss_2");
    press("FightAnyway");
    EXPECT_EQ(sceneName(), "LOAD");
    EXPECT_EQ(base().itemKey, 10);
    EXPECT_EQ(base().currentBossNumber, 1);
}

TEST_F(BossRunTest, TheSelectionShowsPricesKeysAndBestTimes) {
    withSave([](SaveState& b) {
        b.itemKey = 17;
        b.bossCurrentTime02 = 42.25f;
    });
    open("BOSS");
    EXPECT_EQ(text("Canvas/KeyBar/Keys"), "17");
    EXPECT_EQ(text("Canvas/Bosses/Boss_3/Price"), "30 keys");
    // A boss without a stored time shows a dash instead of 0.0 s.
    EXPECT_EQ(text("Canvas/Bosses/Boss_1/BestTime"), "Best: -");
    // 42.25 has an exact binary form, so one decimal is a true tie, and rounding half to even
    // gives 42.2, not 42.3.
    EXPECT_EQ(text("Canvas/Bosses/Boss_2/BestTime"), "Best: 42.2 s");
    press("Back");
    EXPECT_EQ(sceneName(), "PUBLIC");
    open("BOSS");
    press("Shop");
    // The shop opens inside the hub, so the scene is the same as after Back; one more frame runs
    // before its menu is checked.
    frames(1);
    EXPECT_EQ(sceneName(), "PUBLIC");
    EXPECT_TRUE(shown("Canvas/ShopMenu"));
}

// ---- the fight interface ----

TEST_F(BossRunTest, SkillCoversFollowTheWarriorLevel) {
    struct Case {
        int level;
        bool cover2, cover3;
    };
    // The second skill is covered at level 4 and open at 5; the third is still covered at 5 and
    // open at 10.
    for (const Case& c : {Case{4, true, true}, Case{5, false, true}, Case{10, false, false}}) {
        SCOPED_TRACE(c.level);
        fight(0, c.level);
        // The control panel is still hidden by the opening warning, so the test reads the cover's
        // own switch and not whether it can be seen.
        EXPECT_EQ(
            find("Canvas/CPanel/TouchPanel/TouchControls/Skill2Button/Skill2Lock")->activeSelf(),
            c.cover2);
        EXPECT_EQ(
            find("Canvas/CPanel/TouchPanel/TouchControls/Skill3Button/Skill3Lock")->activeSelf(),
            c.cover3);
    }
}

TEST_F(BossRunTest, TheControlsAppearWhenTheWarningEnds) {
    fight(0);
    auto& warning = get<Animator>("Main Camera/WarningImg");
    EXPECT_TRUE(warning.getBool("FadeImg"));
    EXPECT_FALSE(shown("Canvas/CPanel"));
    // The two waits bracket the change: at 2.9 s the warning still holds, at 3.1 s the controls
    // are there.
    seconds(2.9);
    EXPECT_FALSE(shown("Canvas/CPanel"));
    seconds(0.2);
    EXPECT_TRUE(shown("Canvas/CPanel"));
    EXPECT_FALSE(warning.getBool("FadeImg"));
    EXPECT_EQ(text("Canvas/CPanel/PlayerLevelAndName"), "Lv.20 Warrior");
}

TEST_F(BossRunTest, PausedAndDeadTimeIsNotFightTime) {
    fight(0);
    seconds(2);
    press("PauseButton");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(RunHooks::isBossPaused());
    seconds(3);
    press("PauseClose");
    seconds(1);
    // 2 s before the pause and 1 s after it count, the 3 s between them do not. The clock also
    // runs during the opening warning, or it would show far less by now.
    EXPECT_NEAR(referee().gameFinishTime, 3.0, 0.05);

    // The warrior is marked dead before the boss falls, so both the clock and the win have to look
    // at the warrior first.
    Player::instance->isDie = true;
    killBoss(0);
    seconds(2);
    EXPECT_NEAR(referee().gameFinishTime, 3.0, 0.05) << "the timer stands still while dead";
    EXPECT_FALSE(referee().isFinisBoss) << "no win is taken from a dead warrior";
}

TEST_F(BossRunTest, ReplayCostsHalfTheEntryAndLeavesWithTheClockRunning) {
    struct Case {
        int boss, keys, keysLeft;
        bool replays;
    };
    for (const Case& c : {Case{0, 5, 0, true}, Case{1, 9, 9, false}, Case{2, 14, 14, false},
                          Case{2, 15, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.boss) + " with " + std::to_string(c.keys));
        fight(c.boss, 20, c.keys);
        EXPECT_EQ(text("Canvas/PauseMenu/Window/PauseReplay/Text"),
                  "Replay: " + std::to_string(5 * (c.boss + 1)) + " keys");
        press("PauseButton");
        press("PauseReplay");
        EXPECT_EQ(base().itemKey, c.keysLeft);
        if (c.replays) {
            EXPECT_EQ(sceneName(), "LOAD");
            EXPECT_EQ(Time::timeScale(), 1.0f) << "the loading scene's wait counts game time";
            EXPECT_EQ(base().goGameStatus, kGoBoss);
            seconds(1.1);
            EXPECT_EQ(sceneName(), "BGAME");
            EXPECT_EQ(base().currentBossNumber, c.boss);
        } else {
            EXPECT_EQ(sceneName(), "BGAME");
            EXPECT_TRUE(shown("NoticeKeyMenu"));
        }
    }
}

TEST_F(BossRunTest, MenuGoesBackToTheHub) {
    fight(1);
    press("PauseButton");
    press("PauseHub");
    EXPECT_EQ(sceneName(), "PUBLIC");
    // Pausing set the time scale to 0, and it is not bound to a scene, so leaving must set it back
    // or the hub would stand still.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(base().goGameStatus, 0);
}

// ---- win and loss ----

TEST_F(BossRunTest, AWinPaysTheBossRewardAndSavesItAtOnce) {
    fight(2, 20, 3);
    // The counts are taken before the fight, because the save may already hold some of each item;
    // the reward is checked as a difference.
    const int stones = base().itemRedStone, eggs = base().itemPetEgg, stamina = base().itemStamina,
              gold = base().inGameGold;
    seconds(4);
    killBoss(2);
    ASSERT_TRUE(untilShown("Canvas/BossFinish"));
    frames(1);
    // Copied now, since the referee goes with its scene when the next one opens, and the saved
    // best time is compared with it below.
    const float fightTime = referee().gameFinishTime;
    EXPECT_NEAR(fightTime, 4.0, 0.1);
    EXPECT_FALSE(shown("Canvas/CPanel")) << "hidden a second after the win";
    EXPECT_FALSE(shown("Canvas/PauseButton")) << "no pause over the reward screen";
    EXPECT_EQ(text("Canvas/BossFinish/Window/GiftCount0"), "(+15)");
    EXPECT_EQ(text("Canvas/BossFinish/Window/GiftCount2"), "(+15)");
    EXPECT_EQ(text("Canvas/BossFinish/Window/GiftCount3"), "(+3)");

    // The game is killed right here: what the file holds is what the next start sees.
    open("SaveOnly");
    // The 3 keys the fight began with plus the 15 of the reward.
    EXPECT_EQ(base().itemKey, 18);
    EXPECT_EQ(base().itemRedStone, stones + 15);
    EXPECT_EQ(base().itemPetEgg, eggs + 15);
    EXPECT_EQ(base().itemStamina, stamina + 3);
    EXPECT_EQ(base().inGameGold, gold) << "a boss win pays no gold";
    EXPECT_FLOAT_EQ(base().bossCurrentTime03, fightTime);
}

TEST_F(BossRunTest, TheDeadWarriorSeesTheLostScreen) {
    fight(0);
    seconds(3.5);
    // One point of health and a trap hit let the warrior die through its own damage handling,
    // unlike the pause test, which sets isDie directly.
    Player::instance->curHealth = 1;
    Player::instance->hitByTrap = true;
    ASSERT_TRUE(untilShown("t_Restart"));
    // The lost screen comes in stages: first its root, then the menu within 0.7 s. The name is
    // read another second later.
    EXPECT_FALSE(shown("t_Restart/RestartMenu"));
    seconds(0.7);
    EXPECT_TRUE(shown("t_Restart/RestartMenu"));
    EXPECT_FALSE(shown("Canvas/PauseButton")) << "no pause over the lost screen";
    seconds(1.0);
    EXPECT_EQ(text("t_Restart/RestartMenu/Window/PlayerName"), "Lv.20 Warrior");
    press("RestartHub");
    EXPECT_EQ(sceneName(), "PUBLIC");
}

// The win is paid and saved in its own frame. In the slow motion between the boss's death and
// the reward screen, neither the pause key nor the app going to the background opens the pause
// menu (whose Hub and Replay would leave without the reward), and a game killed there keeps the
// reward and the best time.
TEST_F(BossRunTest, AWinIsSavedTheMomentItIsWon) {
    enum class Way { PauseKey, Background, Kill };
    const int reward[] = {5, 10, 15};
    for (int boss = 0; boss < 3; ++boss)
        for (Way way : {Way::PauseKey, Way::Background, Way::Kill}) {
            SCOPED_TRACE(std::to_string(boss) + " way " + std::to_string(int(way)));
            fight(boss, 20, 3);
            const int stones = base().itemRedStone;
            seconds(4);
            killBoss(boss);
            frames(2);
            ASSERT_TRUE(referee().isFinisBoss);
            const float fightTime = referee().gameFinishTime;
            frames(30);  // half a second of real time after the death
            ASSERT_FALSE(shown("Canvas/BossFinish"));
            if (way == Way::PauseKey) backKey();
            if (way == Way::Background) pauseForBackground(engine);
            EXPECT_FALSE(shown("Canvas/PauseMenu"));
            EXPECT_NE(Time::timeScale(), 0.0f);
            if (way != Way::Kill) {
                press("PauseHub");  // refused: there is no pause menu to press it on
                EXPECT_EQ(sceneName(), "BGAME");
            }
            // The game is killed here: the file holds what the next start sees.
            open("SaveOnly");
            EXPECT_EQ(base().itemKey, 3 + reward[boss]);
            EXPECT_EQ(base().itemRedStone, stones + reward[boss]);
            EXPECT_FLOAT_EQ(*BossRunRules::bestTime(base(), boss), fightTime);
        }
}

// A save that names no boss (a damaged or foreign file) fights, pays and replays the first
// boss, and says so once in the log.
TEST_F(BossRunTest, ABossNumberOutOfRangeIsTheFirstBoss) {
    for (int number : {7, -1}) {
        SCOPED_TRACE(number);
        test::LogCapture log;
        fight(number, 20, 0);
        EXPECT_TRUE(shown("Arenas/Arena1"));
        ASSERT_NE(Boss::inSlot(0), nullptr);
        EXPECT_EQ(text("Canvas/PauseMenu/Window/PauseReplay/Text"), "Replay: 5 keys");
        seconds(4);
        killBoss(0);
        ASSERT_TRUE(untilShown("Canvas/BossFinish"));
        EXPECT_EQ(text("Canvas/BossFinish/Window/GiftCount2"), "(+5)");
        EXPECT_EQ(base().itemKey, 5);
        EXPECT_EQ(log.linesWith("boss number"), 1) << log.out.str();
        press("FinishReplay");
        EXPECT_EQ(sceneName(), "LOAD");
        EXPECT_EQ(base().itemKey, 0);
        EXPECT_EQ(base().currentBossNumber, 0);
    }
}

// The key notice of a replay without keys opens on top of the screen that asked for it, so a
// finger reaches its close button there. (The reward screen never asks: a win pays the keys of
// its replay.)
TEST_F(BossRunTest, TheKeyNoticeOpensOverEveryScreenThatAsksForKeys) {
    struct Case {
        const char* screen;
        const char* replay;
    };
    for (const Case& c : {Case{"Canvas/PauseMenu", "PauseReplay"},
                          Case{"t_Restart/RestartMenu", "RestartReplay"}}) {
        SCOPED_TRACE(c.screen);
        fight(0, 20, 0);
        seconds(3.5);
        if (c.replay == std::string("PauseReplay"))
            press("PauseButton");
        else
            killWarrior();
        ASSERT_TRUE(untilShown(c.screen));
        seconds(1.5);  // the lost screen writes its name a second after it opens
        tap(std::string(c.screen) + "/Window/" + c.replay);
        ASSERT_TRUE(shown("NoticeKeyMenu"));
        EXPECT_GT(drawIndex("NoticeKeyMenu"), drawIndex(c.screen)) << "drawn after the screen";
        tap("NoticeKeyClose");
        EXPECT_FALSE(shown("NoticeKeyMenu")) << "the close button is on top, under the finger";
        EXPECT_TRUE(shown(c.screen));
        EXPECT_EQ(base().itemKey, 0);
    }
}

TEST_F(BossRunTest, ThePauseMenuNamesTheWarrior) {
    struct Case {
        int level;
        const char* name;
        const char* label;
    };
    for (const Case& c : {Case{12, "Kai", "Lv.12 Kai"}, Case{12, "", "Lv.12 Warrior"},
                          Case{3, "Warrior", "Lv.3 Warrior"}}) {
        SCOPED_TRACE(c.label);
        withSave([&](SaveState& b) { b.gameName = c.name; });
        fight(1, c.level);
        press("PauseButton");
        EXPECT_EQ(text("Canvas/PauseMenu/Window/PlayerLevelAndName01"), c.label);
    }
}

// Escape (the gamepad's Start or Back) closes the topmost panel of the boss selection, as in
// the hub; with none open it goes back to the hub, as the screen's Back button does.
TEST_F(BossRunTest, TheBackKeyClosesEveryPanelOfTheBossSelection) {
    struct Case {
        const char* opener;
        int level, keys;
        const char* panel;
    };
    for (const Case& c :
         {Case{"Tips", 20, 100, "Canvas/TipsMenu"}, Case{"Boss_1", 20, 0, "Canvas/NoticeKeyMenu"},
          Case{"Boss_1", 1, 100, "Canvas/NoticeLvl5Menu"},
          Case{"Boss_2", 1, 100, "Canvas/NoticeLvl10Menu"},
          Case{"Boss_3", 1, 100, "Canvas/NoticeLvl15Menu"}}) {
        SCOPED_TRACE(c.panel);
        withSave([&](SaveState& b) {
            b.itemKey = c.keys;
            b.playerUpLevel = c.level;
        });
        open("BOSS");
        press(c.opener);
        ASSERT_TRUE(shown(c.panel));
        backKey();
        EXPECT_FALSE(shown(c.panel));
        EXPECT_EQ(sceneName(), "BOSS");
        EXPECT_EQ(base().itemKey, c.keys);
    }
    backKey();
    EXPECT_EQ(sceneName(), "PUBLIC");
}

// In the fight the back key closes the key notice first, then the pause menu; with nothing
// open it pauses, but never over the lost screen.
TEST_F(BossRunTest, TheBackKeyClosesTheFightsPanelsBeforePausing) {
    fight(0, 20, 0);
    seconds(3.5);
    backKey();
    EXPECT_TRUE(shown("Canvas/PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    press("PauseReplay");
    ASSERT_TRUE(shown("NoticeKeyMenu"));
    backKey();
    EXPECT_FALSE(shown("NoticeKeyMenu"));
    EXPECT_TRUE(shown("Canvas/PauseMenu"));
    backKey();
    EXPECT_FALSE(shown("Canvas/PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 1.0f);

    killWarrior();
    ASSERT_TRUE(untilShown("t_Restart/RestartMenu"));
    press("RestartReplay");
    ASSERT_TRUE(shown("NoticeKeyMenu"));
    backKey();
    EXPECT_FALSE(shown("NoticeKeyMenu"));
    backKey();
    EXPECT_FALSE(shown("Canvas/PauseMenu")) << "no pause over the lost screen";
}

// ---- how the fight reads ----

// The warrior, its strikes and its pet are drawn over the boss's body and its attacks: the
// sorting layer decides, then the order within it. The boss's name and health bar are not
// part of its body.
TEST_F(BossRunTest, TheWarriorItsHitsAndItsPetAreDrawnAboveTheBoss) {
    SortingLayers layers;
    std::string error;
    if (auto file = readContentJson("layers.json", error)) layers.readFrom(*file);
    struct Drawn {
        std::string name;
        int rank, order;
    };
    auto sprites = [&](GameObject& root, bool skipBanner) {
        std::vector<Drawn> out;
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            if (skipBanner && (o.name == "HealthBack" || o.name == "HealthBar" ||
                               o.name == "Name" || o.name == "Banner"))
                return;
            if (auto* r = o.getComponent<SpriteRenderer>())
                out.push_back({o.name, layers.rank(r->sortingLayer), r->order});
            for (GameObject* child : o.children()) walk(*child);
        };
        walk(root);
        return out;
    };
    for (int boss = 0; boss < 3; ++boss) {
        SCOPED_TRACE(boss);
        fight(boss);
        std::vector<Drawn> below = sprites(Boss::inSlot(boss)->gameObject(), true);
        std::vector<Drawn> above = sprites(Player::instance->gameObject(), false);
        for (const Drawn& d : sprites(*find("Pet"), false)) above.push_back(d);
        ASSERT_GT(below.size(), 3u);
        ASSERT_GT(above.size(), 10u);
        for (const Drawn& b : below)
            for (const Drawn& a : above)
                EXPECT_TRUE(a.rank > b.rank || (a.rank == b.rank && a.order > b.order))
                    << a.name << " of the warrior's side under the boss's " << b.name;
    }
}

// The boss's name and health bar stay whole on the screen, on a phone and on the narrowest
// screen, whatever part of the boss is in view: with the boss at either edge of the view, and
// through the zoom after the win until the boss is gone.
TEST_F(BossRunTest, TheBossNameAndBarStayWholeOnTheScreen) {
    const SpriteSheet groove = loadSpriteFile(contentRoot() / "sprites" / "bar_back.txt");
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{844, 390}, Screen{1024, 768}})
        for (int boss = 0; boss < 3; ++boss) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                         ", boss " + std::to_string(boss));
            engine.screenWidth = screen.width;
            engine.screenHeight = screen.height;
            fight(boss);
            seconds(3.5);
            Boss& b = *Boss::inSlot(boss);
            GameObject& name = *b.nameLabel();
            GameObject& back = *b.healthBarObject()->parent()->findChild("HealthBack");
            auto inView = [&](const char* when) {
                const Camera& cam = *Camera::main();
                const Vec2 c = cam.transform().position();
                const float hw = cam.halfWidth(), hh = cam.orthographicSize;
                auto inside = [&](const char* what, Vec2 at, float halfW, float halfH) {
                    EXPECT_TRUE(at.x - halfW >= c.x - hw && at.x + halfW <= c.x + hw &&
                                at.y - halfH >= c.y - hh && at.y + halfH <= c.y + hh)
                        << what << " " << when << ": at (" << at.x << ", " << at.y << "), view ("
                        << c.x << ", " << c.y << ") +-(" << hw << ", " << hh << ")";
                };
                // The groove is the widest part of the bar; the text is given a generous 0.7 of
                // its height per character, wider than the font draws it.
                const Vec2 scale = back.transform().lossyScale();
                inside("bar", back.transform().position(),
                       0.5f * float(groove.width) / groove.pixelsPerUnit * std::fabs(scale.x),
                       0.5f * float(groove.height) / groove.pixelsPerUnit * std::fabs(scale.y));
                const WorldLabel& label = *name.getComponent<WorldLabel>();
                inside("name", name.transform().position(),
                       0.5f * 0.7f * label.characterSize * float(label.text.size()),
                       0.6f * label.characterSize);
            };
            // The warrior in the middle of the arena, the boss at an edge of the view.
            const BoxCollider2D& bounds = *get<CameraFollow>("Main Camera").cBounds;
            const float middle = bounds.transform().position().x + bounds.offset.x;
            Player::instance->transform().setPosition(
                {middle, Player::instance->transform().position().y});
            frames(2);
            for (float side : {1.0f, -1.0f}) {
                const Camera& cam = *Camera::main();
                b.transform().setPosition(
                    {cam.transform().position().x + side * (cam.halfWidth() - 1.0f),
                     b.walkHeight()});
                frames(1);
                inView(side > 0 ? "at the right edge" : "at the left edge");
            }
            killBoss(boss);
            float smallest = Camera::main()->orthographicSize;
            for (int i = 0; i < 60 * 20 && Boss::inSlot(boss); ++i) {
                frames(1);
                if (!Boss::inSlot(boss)) break;
                smallest = std::min(smallest, Camera::main()->orthographicSize);
                inView("in the win's zoom");
                if (HasFailure()) break;
            }
            EXPECT_LT(smallest, 8.0f) << "the camera zoomed in";
        }
}

// The reward screen alone: a referee with a finished fight's time and the screen to open.
struct RewardScreenTest : test::SceneFixture {
    // The best time must be in the file before the scene loads, because the new save state takes
    // its values from there.
    BossRewardScreen& openReward(int boss, float best, float fightTime) {
        withSave([&](SaveState& b) {
            b.currentBossNumber = boss;
            *BossRunRules::bestTime(b, boss) = best;
        });
        engine.scenes().add("Reward", [](Scene& s) {
            s.createObject("Base").addComponent<SaveState>();
            s.createObject("Referee").addComponent<BossFightReferee>();
            GameObject& screen = s.createObject("Screen");
            // The screen stays inactive until the referee holds the fight time, so that it opens
            // on a finished fight and not on a time of 0.
            screen.setActive(false);
            for (const char* n : {"Time", "Best"}) s.createObject(n, &screen).addComponent<Label>();
            auto& reward = screen.addComponent<BossRewardScreen>();
            reward.finishTimeText = screen.findChild("Time")->getComponentRef<Label>();
            reward.currentTimeText = screen.findChild("Best")->getComponentRef<Label>();
        });
        engine.loadSceneNow("Reward");
        frames(1);
        BossFightReferee::instance->gameFinishTime = fightTime;
        GameObject* screen = find("Screen");
        screen->setActive(true);
        frames(1);
        return *screen->getComponent<BossRewardScreen>();
    }
};

TEST_F(RewardScreenTest, TheBestTimeIsTheFastestWin) {
    struct Case {
        int boss;
        float stored, fight, best;
    };
    for (const Case& c : {Case{0, 0.0f, 61.5f, 61.5f}, Case{1, 40.0f, 61.5f, 40.0f},
                          Case{2, 80.0f, 61.5f, 61.5f}, Case{1, 61.5f, 61.5f, 61.5f}}) {
        SCOPED_TRACE(std::to_string(c.boss) + ": " + std::to_string(c.stored));
        BossRewardScreen& reward = openReward(c.boss, c.stored, c.fight);
        EXPECT_FLOAT_EQ(reward.currentTimeBase, c.best);
        // The counts start after 0.75 s and reach their targets one second later.
        seconds(0.75 + 0.5);
        EXPECT_GT(reward.shownFightTime, 0.0f);
        EXPECT_LT(reward.shownFightTime, c.fight);
        seconds(0.6);
        EXPECT_EQ(text("Screen/Time"), BossRewardScreen::timeText(c.fight));
        EXPECT_EQ(text("Screen/Best"), BossRewardScreen::timeText(c.best));
        open("SaveOnly");
        EXPECT_FLOAT_EQ(*BossRunRules::bestTime(base(), c.boss), c.best);
    }
}

}  // namespace
}  // namespace eb
