// The game played through its menus with no pointer at all: the events a keyboard (or a
// gamepad) sends go through the same mapper and text editor as in the window, and every step
// finds its widget by the directions a player would press from wherever the focus is.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/Game.h"
#include "bot/LevelBot.h"
#include "flow/SceneFixture.h"
#include "platform/ContentRoot.h"
#include "platform/OnScreenKeyboard.h"
#include "platform/UIFocus.h"
#include "platform/sdl/InputMapper.h"
#include "platform/sdl/TextEditor.h"

namespace eb {
namespace {

using Direction = UIFocus::Direction;

// Puts each parent's name in front, up to the root, which gives a path such as Canvas/Menu/Ok for
// the failure messages.
std::string pathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Decides which events MenuPlayer sends and how it enters text; the test below runs once for each
// value.
enum class Hands { Keys, Gamepad };

// A player with the keys alone, or a gamepad alone: presses them as SDL reports them, one
// frame down, one frame up.
class MenuPlayer {
public:
    // What the player means, apart from the device; press() turns it into a key or a gamepad
    // button.
    enum class Press { Confirm, Back, Pause, Up, Down, Left, Right };

    MenuPlayer(Engine& engine, Hands hands)
        : hands_(hands), engine_(engine), mapper_(engine), editor_(engine) {}

    void press(Press p) {
        if (hands_ == Hands::Keys) {
            // Arrows and letters are mixed on purpose of coverage: Up and Right go by arrow keys,
            // Down and Left by S and A, so both sets have to work for a walk to succeed.
            static const std::map<Press, SDL_Keycode> keys = {
                {Press::Confirm, SDLK_RETURN}, {Press::Back, SDLK_BACKSPACE},
                {Press::Pause, SDLK_ESCAPE},   {Press::Up, SDLK_UP},
                {Press::Down, SDLK_s},         {Press::Left, SDLK_a},
                {Press::Right, SDLK_RIGHT}};
            key(keys.at(p));
            return;
        }
        static const std::map<Press, SDL_GameControllerButton> buttons = {
            {Press::Confirm, SDL_CONTROLLER_BUTTON_A},
            {Press::Back, SDL_CONTROLLER_BUTTON_B},
            {Press::Pause, SDL_CONTROLLER_BUTTON_START},
            {Press::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
            {Press::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
            {Press::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
            {Press::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
        // One event serves for both halves of the press. A frame runs after each half, so the game
        // sees the button down before it sees it released.
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = Uint8(buttons.at(p));
        send(e);
        frames(1);
        e.type = SDL_CONTROLLERBUTTONUP;
        send(e);
        frames(1);
    }

    // Types a name: on the keys as text, on a gamepad letter by letter on the screen's
    // keyboard; the edit ends with Enter or the keyboard's Done key.
    ::testing::AssertionResult typeName(const std::string& name) {
        // The text entry must already have been pressed. Keys send the whole name in one text
        // event, and Enter then ends the edit.
        if (hands_ == Hands::Keys) {
            type(name);
            key(SDLK_RETURN);
            return ::testing::AssertionSuccess();
        }
        OnScreenKeyboard& keyboard = engine_.ui().onScreenKeyboard();
        // A gamepad has no other way to enter text, so a keyboard that did not open is reported
        // here rather than as a missing key later.
        if (!keyboard.open()) return ::testing::AssertionFailure() << "no keyboard on the screen";
        for (char c : name)
            if (auto typed = onKeyboard([&](const OnScreenKeyboard::Key& k) {
                    // The match is made against the text the key shows at that moment, asked again
                    // for each letter. "Ash" takes three searches, for "A", "s" and "h", and a
                    // fourth for Done.
                    return k.action == OnScreenKeyboard::Action::Type &&
                           keyboard.shownText(k) == std::string(1, c);
                });
                !typed)
                return typed << " (" << c << ")";
        return onKeyboard([](const OnScreenKeyboard::Key& k) {
            return k.action == OnScreenKeyboard::Action::Done;
        });
    }

    void frames(int n) { test::runFrames(engine_, n); }

    // Down and up get a frame each, as with the gamepad buttons.
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        send(e);
        frames(1);
        e.type = SDL_KEYUP;
        send(e);
        frames(1);
    }

    void type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a fixed buffer, so snprintf cuts a text that is too long and still ends
        // it with a zero.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
        send(e);
        frames(1);
    }

    // Lets moveTo press the directions that the route search works with.
    void press(Direction d) {
        static const std::map<Direction, Press> presses = {{Direction::Up, Press::Up},
                                                           {Direction::Down, Press::Down},
                                                           {Direction::Left, Press::Left},
                                                           {Direction::Right, Press::Right}};
        press(presses.at(d));
    }

    // Null while nothing has the focus; moveTo reports that as a failure.
    UIElement* focused() { return engine_.ui().focus().focused(); }

    // Walks the focus to the shown widget named `name` by directions only, the shortest way.
    ::testing::AssertionResult moveTo(const std::string& name) {
        // Only the first step of a route is pressed, then the route is worked out again from where
        // the focus really is. A step that lands elsewhere, or a menu that changes on the way, is
        // thus corrected. The limit ends a walk that goes round in circles.
        for (int tries = 0; tries < 40; ++tries) {
            UIElement* from = focused();
            if (!from) return ::testing::AssertionFailure() << "nothing has the focus";
            // Widgets are matched by object name, not by path, so with two of the same name the
            // nearer one is taken.
            if (from->gameObject().name == name) return ::testing::AssertionSuccess();
            const auto route = routeTo(*from, name);
            // Being there already was answered above, so an empty route can only mean that no way
            // leads to the name.
            if (route.empty())
                return ::testing::AssertionFailure()
                       << name << " cannot be reached by directions from "
                       << pathOf(from->gameObject());
            press(route.front());
        }
        return ::testing::AssertionFailure() << "the focus never got to " << name;
    }

    // Walks to the widget and presses it.
    ::testing::AssertionResult choose(const std::string& name) {
        // Success means that the focus got there and Confirm was sent, not that the press had an
        // effect, so callers check the result themselves. On a failed walk nothing is pressed.
        auto reached = moveTo(name);
        if (reached) press(Press::Confirm);
        return reached;
    }

private:
    // Walks the screen's keyboard to the first key `wanted` takes, by rows then keys, and
    // presses it.
    template <class Wanted>
    ::testing::AssertionResult onKeyboard(Wanted wanted) {
        OnScreenKeyboard& keyboard = engine_.ui().onScreenKeyboard();
        const auto& rows = OnScreenKeyboard::rows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t k = 0; k < rows[r].size(); ++k) {
                // The first key that fits in reading order wins.
                if (!wanted(rows[r][k])) continue;
                // The row is reached first and the key second, so a sideways shift made by
                // changing rows is put right by the second loop. From row 0, key 0 to row 2, key 3
                // that is two presses down and three to the right.
                for (int i = 0; i < 10 && keyboard.row() != int(r); ++i)
                    press(keyboard.row() < int(r) ? Press::Down : Press::Up);
                for (int i = 0; i < 12 && keyboard.key() != int(k); ++i)
                    press(keyboard.key() < int(k) ? Press::Right : Press::Left);
                // The loops above also end when their limits run out, so the place is checked
                // before Confirm could type a wrong letter.
                if (keyboard.row() != int(r) || keyboard.key() != int(k))
                    return ::testing::AssertionFailure() << "the keyboard's cursor got lost";
                press(Press::Confirm);
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "no such key";
    }

    void send(const SDL_Event& e) {
        // The text editor is asked first, and an event it takes does not reach the mapper.
        // Otherwise the Enter that ends an edit could also act as Confirm in the menu.
        if (!editor_.handle(e)) mapper_.handle(e, 1280, 720);
    }

    // A breadth-first search over the widgets that can take the focus, so the first route found
    // has the fewest presses. It only computes; the focus is not moved.
    std::vector<Direction> routeTo(const UIElement& from, const std::string& name) {
        const auto widgets = UIFocus::focusable(*engine_.scene());
        // Holds for each widget the one it was reached from and the direction pressed there, and
        // also serves as the list of widgets already seen.
        std::map<const UIElement*, std::pair<const UIElement*, Direction>> cameFrom;
        std::deque<const UIElement*> todo{&from};
        // The start is entered so that no route leads back through it. Its direction is never
        // read, because the walk back stops there.
        cameFrom[&from] = {nullptr, Direction::Up};
        while (!todo.empty()) {
            const UIElement* w = todo.front();
            todo.pop_front();
            if (w->gameObject().name == name) {
                std::vector<Direction> route;
                // Walks from the goal back to the start and puts each step in front. For A, right
                // to B, down to C, it adds Down, then Right before it, which gives Right, Down.
                for (const UIElement* at = w; at != &from; at = cameFrom[at].first)
                    route.insert(route.begin(), cameFrom[at].second);
                return route;
            }
            for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right})
                if (const UIElement* n = UIFocus::neighbour(*w, d, widgets);
                    n && !cameFrom.contains(n)) {
                    // The first way to a widget is kept; a later one is never shorter in this
                    // order of search.
                    cameFrom[n] = {w, d};
                    todo.push_back(n);
                }
        }
        return {};
    }

    Hands hands_;
    Engine& engine_;
    InputMapper mapper_;
    TextEditor editor_;
};

// The player holds a reference to the engine of the base fixture, which is built before it and
// destroyed after it.
struct MenusByKeys : test::SceneFixture, ::testing::WithParamInterface<Hands> {
    MenuPlayer player{engine, GetParam()};

    bool until(const std::function<bool()>& done, double seconds) {
        return test::runUntil(engine, done, seconds);
    }
};

// One continuous game: each part starts from the scene and the save the part before it left, so
// the order of the parts matters. ASSERT stops the road where the next step would have no footing,
// and each change of scene is waited for before the next widget is sought.
TEST_P(MenusByKeys, TheRoadFromTheOpeningScreenToABossAndBackWithoutAPointer) {
    using Press = MenuPlayer::Press;
    withSave([](SaveState& b) {
        b.voteBool = true;  // no rate prompt over the hub
        b.inGameGold = 90000;
        b.itemRedStone = 200;
        b.itemKey = 40;
        b.playerUpLevel = 5;  // the first boss's level
    });
    // The clock is moved before the first scene opens, so the hub is never seen without its gift.
    engine.services().clock.advance(std::chrono::hours(13));  // the daily gift is due
    open(kFirstScene);
    player.frames(2);
    // The first press shows the focus, the next one presses.
    player.press(Press::Down);
    ASSERT_TRUE(player.focused());
    EXPECT_EQ(player.focused()->gameObject().name, "StartGame");
    EXPECT_TRUE(engine.ui().focus().highlighted());
    player.press(Press::Confirm);
    ASSERT_TRUE(until([&] { return sceneName() == "PUBLIC"; }, 2.0));
    player.frames(2);

    // The name, through the settings.
    ASSERT_TRUE(player.choose("Config"));
    ASSERT_TRUE(player.choose("ConfigName"));
    ASSERT_TRUE(player.choose("NameEntry"));
    ASSERT_TRUE(player.typeName("Ash"));
    ASSERT_TRUE(player.choose("NameOk"));
    EXPECT_EQ(base().gameName.value_or(""), "Ash");
    // Presses Back only while one of the two menus is still open, since a further press would go
    // to the hub itself.
    for (int i = 0; i < 3 && (shown("Canvas/NameMenu") || shown("Canvas/ConfigMenu")); ++i)
        player.press(Press::Back);
    EXPECT_FALSE(shown("Canvas/ConfigMenu"));

    // The daily gift.
    const int goldBefore = base().inGameGold;
    ASSERT_TRUE(player.choose("Daily"));
    ASSERT_TRUE(player.choose("DailyTake"));
    EXPECT_EQ(base().inGameGold, goldBefore + 300);
    player.press(Press::Back);
    EXPECT_FALSE(shown("Canvas/DailyGiftOpen"));

    // An upgrade, then a purchase in the shop.
    const int levelBefore = base().playerUpLevel;
    ASSERT_TRUE(player.choose("PlayerUpgrade"));
    ASSERT_TRUE(player.choose("UpgradeWarrior"));
    // Compared with the level before, so 5 must become 6 by this one press.
    EXPECT_EQ(base().playerUpLevel, levelBefore + 1);
    player.press(Press::Back);
    const int stonesBefore = base().itemRedStone;
    ASSERT_TRUE(player.choose("Shop"));
    ASSERT_TRUE(player.choose("BuyRedStone"));
    EXPECT_EQ(base().itemRedStone, stonesBefore + 1);
    player.press(Press::Back);
    EXPECT_FALSE(shown("Canvas/ShopMenu"));

    // Level 1, played by the bot to its finish.
    ASSERT_TRUE(player.choose("LevelMenu"));
    ASSERT_TRUE(until([&] { return sceneName() == "LEVEL"; }, 2.0));
    player.frames(2);
    ASSERT_TRUE(player.choose("LBtn1"));
    ASSERT_TRUE(player.choose("StartLevel"));
    ASSERT_TRUE(until([&] { return sceneName() == "LGAME"; }, 4.0));
    std::vector<std::string> errors;
    // The bot can only be added once LGAME is the current scene. Its level counts from 0, so 0 is
    // the level of LBtn1.
    ASSERT_TRUE(LevelBot::addToLevel(*engine.scene(), 0, contentRoot(), errors));
    ASSERT_TRUE(until([&] { return shown("Canvas/FinishMenu"); }, 90.0));
    player.frames(60);
    ASSERT_TRUE(player.choose("FinishHub"));
    ASSERT_TRUE(until([&] { return sceneName() == "PUBLIC"; }, 4.0));
    player.frames(2);

    // The boss selection, a fight's pause menu and back to the hub.
    ASSERT_TRUE(player.choose("BossMenu"));
    ASSERT_TRUE(until([&] { return sceneName() == "BOSS"; }, 2.0));
    player.frames(2);
    ASSERT_TRUE(player.choose("Boss_1"));
    ASSERT_TRUE(until([&] { return sceneName() == "BGAME"; }, 4.0));
    player.frames(30);
    player.press(Press::Pause);
    EXPECT_TRUE(shown("Canvas/PauseMenu"));
    ASSERT_TRUE(player.choose("PauseHub"));
    ASSERT_TRUE(until([&] { return sceneName() == "PUBLIC"; }, 4.0));
    // The stars of level 1 are still in the save after the finish, the hub and a fight that was
    // left.
    EXPECT_EQ(base().gStar[0] > 0, true);
}

INSTANTIATE_TEST_SUITE_P(Hands, MenusByKeys, ::testing::Values(Hands::Keys, Hands::Gamepad),
                         [](const auto& info) {
                             return info.param == Hands::Keys ? "Keys" : "Gamepad";
                         });

// A fixture without a parameter, because MenusByKeys reads GetParam and cannot be used with
// TEST_F.
struct GamepadLoss : test::SceneFixture {};

TEST_F(GamepadLoss, AGamepadUnpluggedInALevelPausesItAndLetsGoOfWhatItHeld) {
    withSave([](SaveState& b) {
        b.currentLevelNumber = 0;
        b.goGameStatus = 1;
    });
    open("LGAME");
    seconds(1.0);
    // Time must be running first, or the 0 expected at the end would prove nothing.
    ASSERT_GT(engine.timeScale(), 0.0f);
    InputMapper pad(engine);
    pad.onGamepadLost = [this] { pauseForBackground(engine); };  // as the window wires it
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    pad.handle(e, 1280, 720);
    frames(1);
    // Fire has to be held before the loss; no button-up event follows, so only the removal can let
    // go of it.
    ASSERT_TRUE(engine.input().held("Fire"));

    e = SDL_Event{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    pad.handle(e, 1280, 720);
    frames(1);
    EXPECT_TRUE(shown("Canvas/PauseMenu"));
    EXPECT_EQ(engine.timeScale(), 0.0f);
    EXPECT_FALSE(engine.input().held("Fire"));
}

}  // namespace
}  // namespace eb
