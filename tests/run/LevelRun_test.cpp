/*
 * Checks a level's run through its interface: the layout that gets built, the labels and start
 * panels, the controls help, the pause and back keys, the prices of going on or finishing early,
 * and the openers of the win and death menus. openLevel writes a prepared save and opens the game
 * scene; the tests then press buttons, queue controls or switch objects on. Queued input needs a
 * frame before its result can be read. Many waits are chosen to land just past a panel's delay, so
 * changing a delay in the game means changing them too.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <limits>

#include "flow/SceneFixture.h"
#include "platform/Audio.h"
#include "platform/ContentRoot.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "player/Player.h"
#include "run/ControlsHelp.h"
#include "run/LevelFinish.h"
#include "run/LevelHud.h"

namespace eb {
namespace {

struct LevelRunTest : test::SceneFixture {
    void openLevel(int index, const std::function<void(SaveState&)>& more = {}) {
        withSave([&](SaveState& b) {
            b.currentLevelNumber = index;
            b.goGameStatus = 1;
            // Runs after the defaults, so a test can override the level and the status as well as
            // add to them.
            if (more) more(b);
        });
        open("LGAME");
    }
};

// A save near the largest values an int holds (a damaged or edited file) plays without any
// count wrapping around.
TEST_F(LevelRunTest, ASaveAtTheLargestNumbersPlaysWithoutWrapping) {
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    openLevel(kLargest, [](SaveState& b) {
        b.inGameGold = kLargest;
        b.inPlayStockGold = kLargest;
        b.inPlayStockMonster = kLargest;
        b.playerUpLevel = kLargest;
        b.itemStamina = kLargest;
    });
    seconds(1);
    // Adding one to the largest index for the label would wrap to a number that starts with a
    // minus. A leading 2 fits both a level held at 24 and an unwrapped 2147483648.
    EXPECT_EQ(text("Canvas/CPanel/LevelNumber").front(), '2') << "no negative level number";
    EXPECT_EQ(base().inGameGold, kLargest);
}

TEST_F(LevelRunTest, OnlyTheChosenLayoutIsBuiltAndShown) {
    // The first, a middle and the last level, so an index that is off by one shows at either end.
    for (int index : {0, 7, 23}) {
        openLevel(index);
        for (int k = 1; k <= 24; ++k) {
            char name[16];
            // The longest name has 14 characters and an end mark, 15 bytes, which fits the buffer
            // of 16.
            std::snprintf(name, sizeof name, "Levels/Level%02d", k);
            const bool chosen = k == index + 1;
            EXPECT_EQ(shown(name), chosen) << name;
            ASSERT_NE(find(name), nullptr) << name;
            // The other 23 layouts exist as empty objects: they can be found by name but have no
            // children. The null check above has to come before this use.
            EXPECT_EQ(find(name)->children().empty(), !chosen) << name;
        }
        // The chosen layout's objects follow its own object, before the later layouts.
        const auto& objects = engine.scene()->objects();
        GameObject* own = find(fmt::format("Levels/Level{:02d}", index + 1));
        auto at = std::find_if(objects.begin(), objects.end(),
                               [&](const auto& o) { return o.get() == own; });
        ASSERT_NE(at + 1, objects.end());
        // A first child directly behind its parent shows that the built objects were put in at the
        // layout's place and not added at the end of the scene.
        EXPECT_EQ((*(at + 1))->parent(), at->get());
    }
}

TEST_F(LevelRunTest, LabelsAndTheStartPanels) {
    struct Case {
        int index;
        int warriorLevel;
        std::optional<std::string> name;
        const char* pauseLabel;
        const char* playLabel;
        const char* nameLabel;
        bool help;
    };
    // A missing name and an empty one both fall back to Warrior, and the help opens on the first
    // level only.
    const Case cases[] = {
        {0, 3, std::nullopt, "1 / 24", "1-24", "Lv.3 Warrior", true},
        {11, 3, std::string("Kai"), "12 / 24", "12-24", "Lv.3 Kai", false},
        {23, 20, std::string(""), "24 / 24", "24-24", "Lv.20 Warrior", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playLabel);
        openLevel(c.index, [&](SaveState& b) {
            b.playerUpLevel = c.warriorLevel;
            b.gameName = c.name;
        });
        EXPECT_EQ(text("Canvas/PauseMenu/Window/LevelNumberPause"), c.pauseLabel);
        EXPECT_EQ(text("Canvas/CPanel/LevelNumber"), c.playLabel);
        for (const char* label :
             {"Canvas/CPanel/PlayerLevelAndName", "Canvas/PauseMenu/Window/PlayerLevelAndName01",
              "Canvas/FinishMenu/Window/PlayerLevelAndName02"})
            EXPECT_EQ(text(label), c.nameLabel) << label;
        char map[64];
        std::snprintf(map, sizeof map, "Canvas/LevelMapMenu/Window/Map%02d", c.index + 1);
        EXPECT_TRUE(find(map)->activeSelf());
        // No case here uses index 1, so Map02 has to be hidden each time; this catches a map that
        // stays on beside the chosen one.
        EXPECT_FALSE(find("Canvas/LevelMapMenu/Window/Map02")->activeSelf() && c.index != 1);
        EXPECT_TRUE(shown("Canvas/SPanel"));
        // The start panel holds for three seconds: at 2.9 s the play panel is still hidden, and at
        // 3.1 s the two have changed places.
        seconds(2.9);
        EXPECT_FALSE(shown("Canvas/CPanel"));
        seconds(0.2);
        EXPECT_TRUE(shown("Canvas/CPanel"));
        EXPECT_FALSE(shown("Canvas/SPanel"));
        EXPECT_EQ(shown("Canvas/GameButtonInfoMenu"), c.help);
    }
}

// The skill covers are optional content: a small scene that has them.
TEST_F(LevelRunTest, TheFirstLevelsHelpTellsTheKeysOnceKeysAreUsedAndLetsEveryPressThrough) {
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // level opens. With one key for each control, the help names A and D and not a pair of keys
    // for each direction.
    std::ofstream(dir.path() / "controls.json")
        << R"({"keys": {"Left": ["A"], "Right": ["D"], "Jump": ["Space"], "Fire": ["J"]}})";
    openLevel(0);
    seconds(3.1);
    ASSERT_TRUE(shown("Canvas/GameButtonInfoMenu"));
    const std::string line1 = "Canvas/GameButtonInfoMenu/Window/Pages/Page1/Line1";
    const std::string line2 = "Canvas/GameButtonInfoMenu/Window/Pages/Page2/Line1";
    // Before any key is noted, the help speaks of the touch controls.
    EXPECT_EQ(text(line1), "Joystick: run.  Jump: jump, and once more in the air.");

    engine.input().noteDevice(Input::Device::Keyboard);
    frames(1);
    EXPECT_EQ(text(line1), "A and D: run.  Space: jump, and once more in the air.");
    // A search backwards from position 0 can match only there, so this tests how the line starts
    // and leaves the rest of the text free.
    EXPECT_EQ(text(line2).rfind("J: strike", 0), 0u) << text(line2);

    // A touch on the fire button below the open help reaches the warrior at once.
    const UIElement::Rect fire =
        get<Button>("Canvas/CPanel/TouchPanel/TouchControls/FireButton").canvasRect();
    // Aims at the middle of the button's own rectangle, so the test still hits it when the layout
    // moves.
    engine.ui().queuePointer(3, 0, {fire.x + fire.w / 2, fire.y + fire.h / 2});
    frames(1);
    ASSERT_TRUE(Player::instance);
    EXPECT_TRUE(Player::instance->fireHeld());
    EXPECT_EQ(text(line1), "Joystick: run.  Jump: jump, and once more in the air.")
        << "back to touch";
    // The touch went through to the button without closing the help above it.
    EXPECT_TRUE(shown("Canvas/GameButtonInfoMenu"));
}

// The same help pictured after a key and after a gamepad button tells different controls: the
// keys as bound, the buttons by what the pad in hand has printed on them.
TEST_F(LevelRunTest, TheHelpPicturedAfterKeysAndAfterAGamepadNamesThatDevicesControls) {
    openLevel(0);
    seconds(3.1);
    ASSERT_TRUE(shown("Canvas/GameButtonInfoMenu"));
    const std::string line1 = "Canvas/GameButtonInfoMenu/Window/Pages/Page1/Line1";
    FrontEndPaths paths;
    paths.content = contentRoot();
    OffscreenCanvas canvas(1280, 720, paths);
    ASSERT_TRUE(canvas.ok());
    // Layout and device are set first, then one frame lets the help rewrite its lines, and only
    // then is the picture drawn; drawn earlier, it would still show the previous device's words.
    auto picture = [&](Input::Device device, const char* layout) {
        engine.input().setPadLayout(layout);
        engine.input().noteDevice(device);
        frames(1);
        canvas.draw(engine);
        return canvas.pixels();
    };
    const auto keys = picture(Input::Device::Keyboard, "xbox");
    EXPECT_EQ(text(line1),
              "Left / A and Right / D: run.  Space / W: jump, and once more in the air.");
    const auto pad = picture(Input::Device::Gamepad, "xbox");
    EXPECT_EQ(text(line1), "Left stick: run.  A: jump, and once more in the air.");
    const auto playstation = picture(Input::Device::Gamepad, "playstation");
    EXPECT_EQ(text(line1), "Left stick: run.  Cross: jump, and once more in the air.");
    // The pictures are compared as well as the texts, since a label can hold new words that never
    // reach the screen. The two pads differ in the printed name, A against Cross.
    EXPECT_NE(keys, pad);
    EXPECT_NE(pad, playstation);
}

TEST(ControlsHelpText, ControlsInBracesBecomeTheirKeys) {
    // Covers a control with two keys, one with none and one with four, of which the help shows
    // two.
    const std::map<std::string, std::vector<std::string>> keys = {
        {"Jump", {"Space", "W"}}, {"Fire", {}}, {"Dash", {"K", "L", "Left Shift", "X"}}};
    EXPECT_EQ(ControlsHelp::withKeys("{Jump}: jump", keys), "Space / W: jump");
    EXPECT_EQ(ControlsHelp::withKeys("{Dash}: dash", keys), "K / L: dash") << "the first two";
    // A control without keys becomes a dash, while an unknown name and a brace that is never
    // closed stay as written.
    EXPECT_EQ(ControlsHelp::withKeys("{Fire} or {Fly} {", keys), "- or {Fly} {");
}

TEST_F(LevelRunTest, SkillCoversFollowTheWarriorLevel) {
    engine.scenes().add("Covers", [](Scene& s) {
        s.createObject("Base").addComponent<SaveState>();
        GameObject& c2 = s.createObject("Cover2");
        GameObject& c3 = s.createObject("Cover3");
        // Cover2 starts hidden and Cover3 shown, so the cases see the component switch a cover on
        // as well as off: level 4 must show Cover2 and level 10 must hide Cover3.
        c2.setActive(false);
        auto& menu = s.createObject("Menu").addComponent<LevelHud>();
        menu.gmSkill_02N = c2.ref();
        menu.gmSkill_03N = c3.ref();
    });
    struct Case {
        int level;
        bool cover2, cover3;
    };
    // The levels stand on both sides of each limit: Cover2 goes at 5 and Cover3 at 10.
    for (Case c : {Case{4, true, true}, Case{5, false, true}, Case{9, false, true},
                   Case{10, false, false}}) {
        withSave([&](SaveState& b) { b.playerUpLevel = c.level; });
        open("Covers");
        EXPECT_EQ(shown("Cover2"), c.cover2) << c.level;
        EXPECT_EQ(shown("Cover3"), c.cover3) << c.level;
    }
}

TEST_F(LevelRunTest, PauseHoldsTheClockAtZeroEveryFrame) {
    openLevel(0);
    ASSERT_TRUE(LevelHud::instance);
    press("PauseButton");
    EXPECT_TRUE(LevelHud::instance->pauseStatus);
    EXPECT_TRUE(shown("Canvas/PauseMenu"));
    for (int i = 0; i < 5; ++i) {
        engine.setTimeScale(0.25f);  // another component's setting loses within the frame
        frames(1);
        EXPECT_EQ(engine.timeScale(), 0.0f);
    }
    double before = engine.time();
    seconds(1);
    // Frames go on running in the pause, but at a scale of 0 they add nothing to the game time.
    EXPECT_EQ(engine.time(), before);
    press("PauseClose");
    EXPECT_FALSE(LevelHud::instance->pauseStatus);
    // Closing the menu gives full speed, not the 0.25 that was set during the pause.
    EXPECT_EQ(engine.timeScale(), 1.0f);
}

TEST_F(LevelRunTest, LeavingFromThePauseMenuStartsTheNextSceneWithTheClockRunning) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (Case c :
         {Case{"PauseRestart", "LOAD"}, Case{"PauseHub", "PUBLIC"}, Case{"PauseShop", "PUBLIC"}}) {
        SCOPED_TRACE(c.button);
        openLevel(4, [](SaveState& b) { b.itemStamina = 5; });
        press("PauseButton");
        frames(1);
        press(c.button);
        EXPECT_EQ(sceneName(), c.scene);
        // The time scale belongs to the engine and not to the scene, so a 0 left by the pause
        // would carry over into the next one.
        EXPECT_EQ(engine.timeScale(), 1.0f);
        EXPECT_EQ(base().itemStamina, 5);  // no stamina for a restart
        if (std::string(c.scene) == "LOAD") {
            // The loading scene passes on to the level after about a second, and the restart must
            // keep index 4.
            seconds(1.05);
            EXPECT_EQ(sceneName(), "LGAME");
            EXPECT_EQ(base().currentLevelNumber, 4);
        }
    }
    frames(1);
    EXPECT_EQ(base().openMenuShop, 2);
    EXPECT_TRUE(shown("Canvas/ShopMenu"));
}

TEST_F(LevelRunTest, NextLevelNeedsStamina) {
    openLevel(0, [](SaveState& b) { b.itemStamina = 0; });
    get<LevelHud>("Canvas").GameNext();
    frames(1);
    EXPECT_EQ(sceneName(), "LGAME");
    EXPECT_TRUE(shown("Canvas/NoticeStamina"));
    press("NoticeStaminaClose");
    EXPECT_FALSE(shown("Canvas/NoticeStamina"));

    // One stamina is exactly the price: the move goes ahead and leaves 0.
    openLevel(0, [](SaveState& b) { b.itemStamina = 1; });
    get<LevelHud>("Canvas").GameNext();
    frames(1);
    EXPECT_EQ(sceneName(), "LOAD");
    EXPECT_EQ(base().itemStamina, 0);
}

TEST_F(LevelRunTest, AShortFinishCostsAThousandGold) {
    // One gold short of the price, so the notice opens and nothing is taken.
    openLevel(0, [](SaveState& b) { b.inGameGold = 999; });
    get<LevelHud>("Canvas").ShortFinish();
    EXPECT_TRUE(shown("Canvas/NoticeGoldMenu"));
    EXPECT_FALSE(shown("Canvas/FinishMenu"));
    EXPECT_EQ(base().inGameGold, 999);
    press("NoticeGoldClose");
    EXPECT_FALSE(shown("Canvas/NoticeGoldMenu"));

    // From the restart menu, with the kills made so far.
    openLevel(0, [](SaveState& b) { b.inGameGold = 1000; });
    seconds(0.1);  // the warrior has started the run with its counters cleared
    SaveState::instance->inPlayStockMonster = 2;
    find("Canvas/t_Restart")->setActive(true);
    // The restart menu opens about 0.75 s after its opener is switched on; before that its button
    // cannot be pressed.
    seconds(0.8);
    press("RestartFinish");
    EXPECT_FALSE(shown("Canvas/t_Restart/RestartMenu"));
    EXPECT_TRUE(shown("Canvas/FinishMenu"));
    // The price takes the whole 1000, then the two kills pay 10 each.
    EXPECT_EQ(base().inGameGold, 0 + 20);
}

TEST_F(LevelRunTest, ThePauseKeyDoesNothingOverTheFinishAndRestartScreens) {
    auto pauseKey = [&] {
        // Press and release are queued for the same frame, so this also asks that a very short
        // press is not lost.
        engine.input().queueControl("Pause", true);
        engine.input().queueControl("Pause", false);
        frames(1);
    };
    for (const char* screen : {"Canvas/FinishMenu", "Canvas/t_Restart"}) {
        SCOPED_TRACE(screen);
        openLevel(3, [](SaveState& b) { b.inGameGold = 5000; });
        find(screen)->setActive(true);
        seconds(0.8);
        pauseKey();
        // The on-screen button must be refused just like the key, so both ways into the pause are
        // tried.
        press("PauseButton");
        EXPECT_FALSE(LevelHud::instance->pauseStatus);
        EXPECT_FALSE(shown("Canvas/PauseMenu"));
        EXPECT_EQ(engine.timeScale(), 1.0f) << "the count-up and stars go on";
    }
    // In play the key opens and closes the pause menu, which offers no paid finish.
    openLevel(3, [](SaveState& b) { b.inGameGold = 5000; });
    pauseKey();
    EXPECT_TRUE(LevelHud::instance->pauseStatus);
    EXPECT_EQ(find("Canvas/PauseMenu/Window/PauseFinish"), nullptr);
    pauseKey();
    EXPECT_FALSE(LevelHud::instance->pauseStatus);
    // Opening and closing the pause menu costs nothing, though the gold would cover a paid finish.
    EXPECT_EQ(base().inGameGold, 5000);
}

TEST_F(LevelRunTest, TheBackKeyClosesTheTopmostPanelBeforeItPauses) {
    auto backKey = [&] {
        engine.input().queueControl("Pause", true);
        engine.input().queueControl("Pause", false);
        frames(1);
    };
    openLevel(0);
    seconds(3.1);
    ASSERT_TRUE(shown("Canvas/GameButtonInfoMenu"));
    // The map now lies over the help, so the back key has two panels to close before it may pause.
    // Each press undoes one layer: map, help, then pause on and pause off.
    press("MapButton");
    backKey();
    EXPECT_FALSE(shown("Canvas/LevelMapMenu"));
    EXPECT_TRUE(shown("Canvas/GameButtonInfoMenu"));
    backKey();
    EXPECT_FALSE(shown("Canvas/GameButtonInfoMenu"));
    EXPECT_FALSE(LevelHud::instance->pauseStatus);
    backKey();
    EXPECT_TRUE(LevelHud::instance->pauseStatus);
    backKey();
    EXPECT_FALSE(LevelHud::instance->pauseStatus);

    // Over the restart menu the back key closes its notice and leaves the menu.
    find("Canvas/t_Restart")->setActive(true);
    seconds(0.8);
    find("Canvas/NoticeRevive")->setActive(true);
    backKey();
    EXPECT_FALSE(shown("Canvas/NoticeRevive"));
    EXPECT_TRUE(shown("Canvas/t_Restart/RestartMenu"));
    // With the notice gone, a further press must neither close the restart menu nor pause behind
    // it, so the player still has to choose there.
    backKey();
    EXPECT_TRUE(shown("Canvas/t_Restart/RestartMenu"));
    EXPECT_FALSE(LevelHud::instance->pauseStatus);
}

TEST_F(LevelRunTest, TheWinAndDeathOpenersWaitBeforeTheirMenus) {
    struct Case {
        int goGameStatus;
        const char* opener;
        const char* menu;
        double delay;
    };
    // The win opener waits 0.65 s at status 2 but 0.75 s at status 1, and the death opener also
    // waits 0.75 s.
    const Case cases[] = {
        {1, "t_Finish", "Canvas/FinishMenu", 0.75},
        {2, "t_Finish", "Canvas/FinishMenu", 0.65},
        {1, "t_Restart", "Canvas/t_Restart/RestartMenu", 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " " + std::to_string(c.goGameStatus));
        openLevel(0, [&](SaveState& b) { b.gameEffect = 0.4f; });
        // openLevel starts the level with status 1, so the case's own status is set afterwards,
        // before the opener becomes active and can read it.
        base().goGameStatus = c.goGameStatus;
        auto& audio = static_cast<SilentAudio&>(engine.audio());
        // Drops the sounds of the level's start, so the first one recorded afterwards belongs to
        // the opener.
        audio.played.clear();
        find(c.opener)->setActive(true);
        frames(1);
        // With the frame before it, the first check falls about 0.03 s before the delay ends and
        // the second about 0.04 s after. That is narrow enough to tell 0.65 from 0.75.
        seconds(c.delay - 0.05);
        EXPECT_FALSE(shown(c.menu));
        seconds(0.07);
        EXPECT_TRUE(shown(c.menu));
        if (std::string(c.opener) == "t_Finish") {
            ASSERT_FALSE(audio.played.empty());
            EXPECT_EQ(audio.played.front().clip, get<AudioSource>("t_Finish").clip);
            // The opener's sound has to follow the effect volume of 0.4 kept in the save.
            EXPECT_FLOAT_EQ(audio.played.front().volume, 0.4f);
        }
    }
}

}  // namespace
}  // namespace eb
