#include <gtest/gtest.h>

#include <SDL.h>

#include "flow/SceneFixture.h"
#include "objects/PageSlider.h"
#include "platform/sdl/InputMapper.h"
#include "player/Player.h"

// The first level's help in three pages: how to move, how to fight, and the keys and the door.
namespace eb {
namespace {

constexpr const char* kHelp = "Canvas/GameButtonInfoMenu";
constexpr const char* kPages = "Canvas/GameButtonInfoMenu/Window/Pages";

struct LevelHelpPagesTest : test::SceneFixture {
    void openFirstLevel() {
        withSave([](SaveState& b) {
            b.currentLevelNumber = 0;
            b.goGameStatus = kGoLevel;
        });
        open("LGAME");
        seconds(3.2);  // past the start panel
        ASSERT_TRUE(shown(kHelp));
    }
    // The page shown, 1 to 3, once the slide is over; 0 when not exactly one page is shown.
    int shownPage() {
        seconds(kSlide);
        int page = 0;
        for (int k = 1; k <= 3; ++k)
            if (shown(std::string(kPages) + "/Page" + std::to_string(k))) page = page ? -1 : k;
        return page < 0 ? 0 : page;
    }
    bool buttonOn(const char* name) {
        return get<Button>(std::string(kHelp) + "/Window/" + name).interactable;
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        input.handle(e, engine.screenWidth, engine.screenHeight);
        frames(1);
    }
    static constexpr double kSlide = 1.0;  // longer than a slide over two pages

    InputMapper input{engine};
};

TEST_F(LevelHelpPagesTest, TheArrowsTurnThePagesOneAtATimeAndSwitchOffAtTheEnds) {
    openFirstLevel();
    EXPECT_EQ(shownPage(), 1);
    EXPECT_FALSE(buttonOn("PagePrevious"));
    EXPECT_EQ(text(std::string(kHelp) + "/Window/PageCount"), "1 / 3");

    press("PageNext");
    EXPECT_EQ(shownPage(), 2);
    EXPECT_TRUE(buttonOn("PagePrevious"));
    EXPECT_EQ(text(std::string(kHelp) + "/Window/PageCount"), "2 / 3");
    // Once the player turns a page the pages stay where the player put them.
    seconds(get<PageSlider>(kPages).turnSeconds + 0.5);
    EXPECT_EQ(shownPage(), 2);

    press("PageNext");
    EXPECT_EQ(shownPage(), 3);
    EXPECT_FALSE(buttonOn("PageNext"));
    press("PagePrevious");
    press("PagePrevious");
    EXPECT_EQ(shownPage(), 1);
}

// With keys alone the arrows cannot be pressed: the pages turn by themselves, and every key
// still moves the warrior while the help is open.
TEST_F(LevelHelpPagesTest, OnKeysAlonePagesTurnByThemselvesAndTheKeysStillPlay) {
    openFirstLevel();
    ASSERT_GT(get<PageSlider>(kPages).turnSeconds, 0.0f);
    constexpr float turn = 2.0f;  // a shorter wait than the content's, for a quick test
    get<PageSlider>(kPages).turnSeconds = turn;
    ASSERT_TRUE(Player::instance);
    const float startX = Player::instance->transform().position().x;
    key(SDLK_d, true);
    seconds(1.0);
    key(SDLK_d, false);
    EXPECT_GT(Player::instance->transform().position().x, startX + 1.0f) << "the key ran";
    EXPECT_TRUE(shown(kHelp));
    EXPECT_EQ(get<PageSlider>(kPages).page(), 0.0f);

    seconds(turn);
    EXPECT_EQ(shownPage(), 2);
    seconds(turn);
    EXPECT_EQ(shownPage(), 3);
    seconds(turn);
    EXPECT_EQ(shownPage(), 3) << "the last page stays";
}

}  // namespace
}  // namespace eb
