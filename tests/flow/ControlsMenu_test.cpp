/*
 * Drives the controls page through its buttons and sliders and checks what is stored in
 * controls.json, what the page shows and, in several tests, that the game save stays the same byte
 * for byte. openPage opens a menu scene, presses its way to the page and takes the snapshot of the
 * save, so a test that needs stored settings calls write before it. After a change, stored() reads
 * the settings back from disk, while keyText and sliderValue read the page. The key and gamepad
 * captures are static functions, which the tests call by hand in place of a device event.
 */
#include "flow/ControlsMenu.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "flow/SceneFixture.h"
#include "platform/PlayerSettings.h"
#include "support/LogCapture.h"

namespace eb {
namespace {

using test::LogCapture;

// The two menus that hold the settings panel, and the button that opens it in each.
struct Menu {
    const char* scene;
    const char* settingsButton;
};
// The first entry is the default of openPage, so tests that name no menu run in START.
const Menu kMenus[] = {{"START", "Settings"}, {"PUBLIC", "Config"}};

struct ControlsTest : test::SceneFixture {
    // The captures are static and outlive the test. One that ends while a key button still waits,
    // as the rebinding test does after KeyPotAtk, would leave its capture set for the next test.
    ~ControlsTest() override {
        PlayerSettings::keyCapture = nullptr;
        PlayerSettings::padCapture = nullptr;
    }

    // A failed ASSERT here leaves this helper, not the test that called it. The snapshot is taken
    // once the page is open, so whatever opening the scene writes to the save does not count as a
    // change.
    void openPage(const Menu& m = kMenus[0]) {
        open(m.scene);
        press(m.settingsButton);
        press("ConfigControls");
        ASSERT_TRUE(shown("Canvas/ControlsMenu"));
        saveBefore = saveBytes();
        ASSERT_FALSE(saveBefore.empty());
    }
    ControlsMenu& ctl() { return get<ControlsMenu>("Canvas/ControlsMenu"); }
    PlayerSettings stored() { return PlayerSettings::load(dir.path()); }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything loads it.
    void write(const std::string& text) { std::ofstream(dir.path() / "controls.json") << text; }
    // A missing file gives an empty string. That is why openPage asserts that the snapshot is not
    // empty: two empty strings would compare equal and prove nothing.
    std::string saveBytes() {
        std::ifstream in(dir.path() / "GameData.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The value is only queued, and the frame after it lets the page take it.
    void slide(const std::string& name, float value) {
        engine.ui().queueSlider(name, value);
        frames(1);
    }
    std::string keyText(const std::string& action) {
        return text("Canvas/ControlsMenu/Window/Key" + action + "/Text");
    }
    float sliderValue(const std::string& name) {
        return get<Slider>("Canvas/ControlsMenu/Window/" + name).value;
    }

    std::string saveBefore;
};

TEST_F(ControlsTest, SlidersSizeAndFadeTheirControlsInBothMenus) {
    for (const Menu& m : kMenus) {
        SCOPED_TRACE(m.scene);
        // Both menus use the same directory, so the second would otherwise start from the sizes
        // and opacities stored by the first.
        std::filesystem::remove(dir.path() / "controls.json");
        openPage(m);
        slide("CtlSkillsSize", 1.0f);
        slide("CtlJoystickOpacity", 0.0f);

        PlayerSettings s = stored();
        // One slider, CtlSkillsSize, sets the scale of all three skill buttons.
        for (const char* skill : {"Skill1Button", "Skill2Button", "Skill3Button"})
            EXPECT_FLOAT_EQ(s.touch[skill].scale, ControlsMenu::kMaxScale) << skill;
        EXPECT_FLOAT_EQ(s.touch["Joystick"].opacity, ControlsMenu::kMinOpacity);
        EXPECT_NEAR(s.touch["Joystick"].scale, 1.0f, 1e-4);  // untouched slider keeps the size
        EXPECT_NEAR(s.touch["PotHpButton"].opacity, 1.0f, 1e-4);
        EXPECT_EQ(saveBytes(), saveBefore);

        press("ControlsClose");
        EXPECT_FALSE(shown("Canvas/ControlsMenu"));
    }
}

TEST_F(ControlsTest, TheSlidersShowTheStoredLayoutAndKeepPositionsAndOtherSettings) {
    write(R"({"fullscreen": true,
              "touch": {"FireButton": {"position": [-320, 120], "scale": 2, "opacity": 0.6}}})");
    openPage();
    // A stored scale of 2 shows as the slider's top end, 1.0, while an opacity of 0.6 is shown as
    // 0.6 itself.
    EXPECT_FLOAT_EQ(sliderValue("CtlFireSize"), 1.0f);
    EXPECT_NEAR(sliderValue("CtlFireOpacity"), 0.6f, 1e-5);
    slide("CtlFireSize", 0.0f);
    PlayerSettings s = stored();
    EXPECT_FLOAT_EQ(s.touch["FireButton"].scale, ControlsMenu::kMinScale);
    EXPECT_NEAR(s.touch["FireButton"].opacity, 0.6f, 1e-5);
    EXPECT_EQ(s.touch["FireButton"].position, (Vec2{-320, 120}));
    EXPECT_TRUE(s.fullscreen);
}

TEST_F(ControlsTest, AKeyButtonWaitsForTheNextKeyAndBindsIt) {
    openPage();
    EXPECT_EQ(keyText("Fire"), "J");
    // Passes if no capture is set or if the capture refuses the key; the && keeps an empty one
    // from being called.
    EXPECT_FALSE(PlayerSettings::keyCapture && PlayerSettings::keyCapture("F"));

    press("KeyFire");
    EXPECT_EQ(ctl().waitingFor(), "Fire");
    EXPECT_EQ(keyText("Fire"), "Press a key");
    EXPECT_EQ(text("Canvas/ControlsMenu/Window/CtlWaitText"), "Press a key for Fire");
    ASSERT_TRUE(PlayerSettings::keyCapture);
    // True tells the caller that the menu has taken the key.
    EXPECT_TRUE(PlayerSettings::keyCapture("F"));
    EXPECT_EQ(stored().keys["Fire"], std::vector<std::string>{"F"});
    EXPECT_EQ(keyText("Fire"), "F");
    EXPECT_EQ(text("Canvas/ControlsMenu/Window/CtlWaitText"), "");
    // Only one key is taken per press of the button.
    EXPECT_FALSE(PlayerSettings::keyCapture("G"));

    // A key taken from the action that had it is swapped: that one gets the old key.
    press("KeyJump");
    EXPECT_TRUE(PlayerSettings::keyCapture("F"));
    PlayerSettings s = stored();
    EXPECT_EQ(s.keys["Jump"], std::vector<std::string>{"F"});
    // Jump had two keys, Space and W, and Fire receives the first. W ends up with neither action,
    // since Jump now holds F alone.
    EXPECT_EQ(s.keys["Fire"], std::vector<std::string>{"Space"});
    EXPECT_EQ(keyText("Fire"), "Space");
    EXPECT_EQ(s.keys["Dash"], PlayerSettings::defaults().keys["Dash"]);
    EXPECT_EQ(saveBytes(), saveBefore);

    // The waiting line names the action as its row does, not by its control's name.
    press("KeyPotAtk");
    EXPECT_EQ(text("Canvas/ControlsMenu/Window/CtlWaitText"), "Press a key for Attack potion");
}

// With a gamepad in hand the key buttons show and bind its buttons, by what is printed on them.
TEST_F(ControlsTest, AGamepadPlayerRebindsTheGamepadsButtonsBySwapping) {
    openPage();
    engine.input().setPadLayout("playstation");
    engine.input().noteDevice(Input::Device::Gamepad);
    // The labels follow the layout and the device in use after a frame has run.
    frames(1);
    EXPECT_EQ(keyText("Jump"), "Cross");
    EXPECT_EQ(keyText("Fire"), "Square");
    press("KeyJump");
    EXPECT_EQ(keyText("Jump"), "Press a button");
    EXPECT_EQ(text("Canvas/ControlsMenu/Window/CtlWaitText"), "Press a button for Jump");
    ASSERT_TRUE(PlayerSettings::padCapture);
    // Bindings use layout-neutral names: "x" is the button this layout prints as Square and "a"
    // the one it prints as Cross.
    EXPECT_TRUE(PlayerSettings::padCapture("x"));
    const PlayerSettings s = stored();
    // at() is used because s is const, and a map's operator[] is not available on a const object.
    EXPECT_EQ(s.pad.at("Jump"), std::vector<std::string>{"x"});
    EXPECT_EQ(s.pad.at("Fire"), std::vector<std::string>{"a"}) << "swapped, not lost";
    EXPECT_EQ(s.keys, PlayerSettings::defaults().keys) << "the keys are left alone";
    EXPECT_EQ(keyText("Jump"), "Square");
    EXPECT_EQ(keyText("Fire"), "Cross");
    EXPECT_FALSE(PlayerSettings::padCapture("y")) << "one button per press";
    // Back on the keys, the buttons tell the keys again.
    engine.input().noteDevice(Input::Device::Keyboard);
    frames(1);
    EXPECT_EQ(keyText("Jump"), "Space / W");
}

TEST_F(ControlsTest, TheOnScreenControlsSwitchGoesRoundItsThreeModes) {
    using Mode = PlayerSettings::TouchMode;
    openPage();
    const std::string label = "Canvas/ControlsMenu/Window/ControlsTouchMode/CtlTouchModeText";
    EXPECT_EQ(text(label), "On-screen controls: Automatic");
    // Each press goes one mode further, so the order of the rows matters, and the third row closes
    // the circle back to the starting mode.
    const std::pair<Mode, const char*> steps[] = {
        {Mode::Always, "On-screen controls: Always"},
        {Mode::Never, "On-screen controls: Never"},
        {Mode::Automatic, "On-screen controls: Automatic"}};
    for (const auto& [mode, shownText] : steps) {
        press("ControlsTouchMode");
        EXPECT_EQ(stored().touchMode, mode);
        EXPECT_EQ(text(label), shownText);
    }
    EXPECT_EQ(saveBytes(), saveBefore);
}

TEST_F(ControlsTest, ClosingThePageStopsWaitingAndBadBindingsChangeNothing) {
    openPage();
    press("KeyPause");
    press("ControlsClose");
    EXPECT_FALSE(PlayerSettings::keyCapture && PlayerSettings::keyCapture("P"));
    EXPECT_EQ(stored().keys["Pause"], PlayerSettings::defaults().keys["Pause"]);

    // An unknown action and an empty key are both refused with false.
    EXPECT_FALSE(ctl().bindKey("Fly", "F"));
    EXPECT_FALSE(ctl().bindKey("Fire", ""));
    // The file was absent at the start, so its absence shows that neither the abandoned wait nor
    // the refused bindings wrote anything.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "controls.json"));
}

TEST_F(ControlsTest, ResetRestoresTheDefaultsButKeepsFullScreen) {
    write(R"({"fullscreen": true, "leftHanded": true, "keys": {"Jump": ["X"]},
              "touch": {"JumpButton": {"scale": 3, "opacity": 0.4}}})");
    openPage();
    EXPECT_EQ(keyText("Jump"), "X");
    EXPECT_EQ(text("Canvas/ControlsMenu/Window/ControlsLeftHanded/CtlLeftHandedText"),
              "Left-handed: On");
    press("ControlsReset");
    PlayerSettings s = stored();
    EXPECT_EQ(s.keys, PlayerSettings::defaults().keys);
    // Reset empties the touch table instead of filling in default entries. The slider checks below
    // show that a control without an entry counts as scale 1 and opacity 1.
    EXPECT_TRUE(s.touch.empty());
    EXPECT_FALSE(s.leftHanded);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(keyText("Jump"), "Space / W");
    EXPECT_NEAR(sliderValue("CtlJumpSize"), ControlsMenu::sliderFromScale(1.0f), 1e-6);
    EXPECT_FLOAT_EQ(sliderValue("CtlJumpOpacity"), 1.0f);
    EXPECT_EQ(saveBytes(), saveBefore);
}

TEST_F(ControlsTest, LeftHandedGivesEveryOnScreenControlAPlacementToMirror) {
    openPage();
    press("ControlsLeftHanded");
    PlayerSettings s = stored();
    EXPECT_TRUE(s.leftHanded);
    // count() is used because operator[] would insert a missing entry and hide that the switch had
    // not stored it.
    for (const char* c : {"Joystick", "JumpButton", "FireButton", "DashButton", "Skill1Button",
                          "Skill2Button", "Skill3Button", "PotHpButton", "PotAtkButton"})
        EXPECT_TRUE(s.touch.count(c)) << c;
    EXPECT_EQ(text("Canvas/ControlsMenu/Window/ControlsLeftHanded/CtlLeftHandedText"),
              "Left-handed: On");
    press("ControlsLeftHanded");
    EXPECT_FALSE(stored().leftHanded);
    EXPECT_EQ(saveBytes(), saveBefore);
}

TEST_F(ControlsTest, ADamagedFileShowsTheDefaultsIsLoggedAndIsRepairedByTheNextChange) {
    // Three kinds of damage: text that is not JSON, valid JSON with values of the wrong type, and
    // an array where an object is expected.
    const char* damaged[] = {"{ not json", R"({"keys": {"Jump": 5}, "touch": {"Joystick": 7}})",
                             "[]"};
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        write(content);
        // Has to exist before the page opens, so that what is logged while the damaged file is
        // read is captured.
        LogCapture log;
        openPage();
        EXPECT_NE(log.out.str().find("controls.json"), std::string::npos);
        EXPECT_EQ(keyText("Jump"), "Space / W");
        EXPECT_NEAR(sliderValue("CtlJoystickSize"), ControlsMenu::sliderFromScale(1.0f), 1e-6);

        // One change to any slider is enough to have the file written anew.
        slide("CtlDashSize", 1.0f);
        std::vector<std::string> errors;
        std::ifstream in(dir.path() / "controls.json");
        // Checks the repair twice over: parse throws if the text is still not JSON, and fromJson
        // reports entries it cannot use in errors.
        PlayerSettings::fromJson(nlohmann::json::parse(in), errors);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(saveBytes(), saveBefore);
    }
}

}  // namespace
}  // namespace eb
