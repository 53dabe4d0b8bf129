/*
 * Feeds raw SDL key, finger and mouse events through a real input mapper into an open level, and
 * checks when the touch controls are shown. Each event helper sends its input and then runs a
 * frame, so the level has reacted by the time a test looks. Canvas positions are turned into
 * SDL's, where y runs down. The mapper belongs to the fixture and works on its engine, so it
 * serves each level a test opens.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "flow/SceneFixture.h"
#include "platform/sdl/InputMapper.h"

namespace eb {
namespace {

constexpr int kW = 1280, kH = 720;  // the headless screen; window units = canvas units

struct TouchControlsTest : test::SceneFixture {
    void openLevel(const char* controlsJson = nullptr) {
        // Written before the level opens, so that the setting is in place by then; a second call
        // replaces the earlier text.
        if (controlsJson) std::ofstream(dir.path() / "controls.json") << controlsJson;
        withSave([](SaveState& b) {
            b.currentLevelNumber = 1;
            b.goGameStatus = 1;
        });
        open("LGAME");
        seconds(3.2);  // past the start panel
        ASSERT_TRUE(shown("Canvas/CPanel"));
    }
    bool controlsShown() { return shown("Canvas/CPanel/TouchPanel/TouchControls"); }

    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        input.handle(e, kW, kH);
        frames(1);
    }
    void finger(float canvasX, float canvasY) {
        SDL_Event e{};
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = canvasX / kW;
        // SDL gives touches as shares of the window from its top: canvas y 420 of 720 becomes
        // about 0.417.
        e.tfinger.y = 1.0f - canvasY / kH;
        // Both events go in before the single frame, so this is a complete tap.
        for (auto type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            e.type = type;
            input.handle(e, kW, kH);
        }
        frames(1);
    }
    void click(float canvasX, float canvasY) {
        SDL_Event e{};
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(canvasX);
        e.button.y = int(kH - canvasY);
        for (auto type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            e.type = type;
            input.handle(e, kW, kH);
        }
        frames(1);
    }

    InputMapper input{engine};
};

constexpr float kMidX = 640, kMidY = 420;  // the play field, clear of every control

TEST_F(TouchControlsTest, AKeyHidesTheTouchControlsAndATouchBringsThemBack) {
    openLevel();
    EXPECT_TRUE(controlsShown());

    key(SDLK_d, true);
    EXPECT_FALSE(controlsShown());
    EXPECT_FLOAT_EQ(engine.input().axis("Horizontal"), 1.0f) << "the key still moves the warrior";
    EXPECT_TRUE(shown("Canvas/CPanel/KeySlots")) << "the HUD stays";
    key(SDLK_d, false);

    finger(kMidX, kMidY);
    EXPECT_TRUE(controlsShown());

    // The mouse on a menu button is not touch play; on the play field it is.
    key(SDLK_SPACE, true);
    key(SDLK_SPACE, false);
    EXPECT_FALSE(controlsShown());
    const UIElement::Rect map = get<Button>("Canvas/CPanel/MapButton").canvasRect();
    click(map.x + map.w / 2, map.y + map.h / 2);
    EXPECT_TRUE(shown("Canvas/LevelMapMenu"));
    EXPECT_FALSE(controlsShown());
    press("MapClose");
    click(kMidX, kMidY);
    EXPECT_TRUE(controlsShown());
}

TEST_F(TouchControlsTest, TheSettingKeepsThemShownOrHidden) {
    openLevel(R"({"touchControls": "always"})");
    key(SDLK_d, true);
    EXPECT_TRUE(controlsShown());

    openLevel(R"({"touchControls": "never"})");
    // The touch would bring the controls back under the default setting.
    finger(kMidX, kMidY);
    EXPECT_FALSE(controlsShown());
}

}  // namespace
}  // namespace eb
