/*
 * Checks how keyboard and gamepad focus moves through a menu. The fixture builds a scene of known
 * geometry, and tests then either ask UIFocus::neighbour() directly where a direction leads or
 * send named controls through the engine's input and look at what is focused after a frame. The
 * covered cases are which widgets qualify, sliders, held directions, panels that take the focus
 * and give it back, the change from touch to keys, and tab switching.
 */
#include "platform/UIFocus.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "support/HeadlessRun.h"

namespace eb {
namespace {

using Direction = UIFocus::Direction;

// A small menu: a row of three buttons with a fourth below the middle one, a slider under that,
// and whatever a test adds; the menu controls are the focus's own.
struct FocusTest : ::testing::Test {
    FocusTest() {
        // The UI's back control and the focus's own "MenuBack" are separate names; the tests here
        // close panels with the latter.
        engine.ui().setBackControl("Back");
        engine.ui().focus().setControls(
            {"Confirm", "MenuBack", "Up", "Down", "Left", "Right", "TabPrevious", "TabNext"});
        // After touch input the first press would merely show the focus, so the tests start out as
        // keyboard users.
        engine.input().noteDevice(Input::Device::Keyboard);
    }

    // Each call registers a new scene name, Menu1, Menu2 and so on, so that a test can build more
    // than once. The extra content is added last and can look up the standard widgets or name them
    // as neighbours.
    void build(const std::function<void(Scene&)>& more = {}) {
        const std::string name = "Menu" + std::to_string(++built);
        engine.scenes().add(name, [this, more](Scene& s) {
            canvas = &s.createObject("Canvas");
            button(s, "A", {-200, 0});
            button(s, "B", {0, 0}).focusFirst = true;
            button(s, "C", {200, 0});
            button(s, "D", {0, -150});
            Slider& volume = s.createObject("Volume", canvas).addComponent<Slider>();
            volume.position = {0, -260};
            volume.size = {300, 30};
            volume.value = 0.5f;
            if (more) more(s);
        });
        engine.loadSceneNow(name);
        frames(1);
    }
    // Without a parent the button goes on the canvas. Its click shows the canvas, which is already
    // visible, so a press leaves the menu as it was.
    Button& button(Scene& s, const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        Button& b = s.createObject(name, parent ? parent : canvas).addComponent<Button>();
        b.position = at;
        b.size = {120, 60};
        b.onClick.push_back({s.find("Canvas")->ref(), "GameObject.Show"});
        return b;
    }
    // A dimmed panel over the whole screen with an OK button and a close button.
    GameObject& dialog(Scene& s, bool namesFirst) {
        GameObject& d = s.createObject("Dialog", canvas);
        Panel& dim = d.addComponent<Panel>();
        dim.anchorMin = {0, 0};
        dim.anchorMax = {1, 1};
        dim.size = {0, 0};
        // Being a raycast target is what makes the panel cover the widgets beneath it and keeps
        // the focus out of them.
        dim.raycastTarget = true;
        // Close is created before the others on purpose for the test: taking simply the first
        // widget of the panel would land on it, where Ok is expected.
        Button& close = button(s, "Close", {250, 150}, &d);
        close.back = BackRole::Panel;
        close.onClick = {{d.ref(), "GameObject.Hide"}};
        button(s, "Ok", {0, -50}, &d).focusFirst = namesFirst;
        button(s, "Cancel", {150, -50}, &d);
        d.setActive(false);
        return d;
    }

    void frames(int n) { test::runFrames(engine, n); }
    // Press and release get a frame each, so the press is seen once and is over long before a held
    // direction would repeat.
    void tap(const char* control) {
        engine.input().queueControl(control, true);
        frames(1);
        engine.input().queueControl(control, false);
        frames(1);
    }
    std::string focused() {
        UIElement* f = engine.ui().focus().focused();
        return f ? f->gameObject().name : "";
    }
    UIElement& widget(const std::string& name) {
        return *engine.scene()->find(name, true)->getComponent<UIElement>();
    }
    // Asks for the neighbour without moving the focus, so one built menu serves a whole table of
    // starting points. An empty string means that there is none.
    std::string neighbour(const std::string& from, Direction d) {
        UIElement* n = UIFocus::neighbour(widget(from), d, UIFocus::focusable(*engine.scene()));
        return n ? n->gameObject().name : "";
    }

    Engine engine;
    GameObject* canvas = nullptr;
    int built = 0;
};

TEST_F(FocusTest, DirectionsGoToTheNearestWidgetThatWayAndWrapAlongTheirRow) {
    build([](Scene& s) {
        // Content naming a neighbour where the geometry would mislead.
        s.find("Canvas/C")->getComponent<Button>()->focusDown = s.find("Canvas/Volume")->ref();
    });
    EXPECT_EQ(focused(), "B") << "the screen's first widget";
    struct Case {
        const char* from;
        Direction d;
        const char* to;
    };
    // Measured about their centres, A spans x -260 to -140 and the slider -150 to 150, an overlap
    // of 10. D spans -60 to 60 and does not reach A's column, so Down from A passes by D although
    // D is nearer.
    const Case cases[] = {
        {"A", Direction::Right, "B"},     {"B", Direction::Right, "C"},
        {"C", Direction::Right, "A"},  // wraps along the row
        {"A", Direction::Left, "C"},      {"B", Direction::Down, "D"},
        {"D", Direction::Up, "B"},        {"A", Direction::Down, "Volume"},  // straight below
        {"D", Direction::Down, "Volume"}, {"Volume", Direction::Down, "B"},  // wraps up the column
        {"C", Direction::Down, "Volume"},                                    // named
        {"A", Direction::Up, "Volume"},   // nothing above: the bottom of its column
        {"Volume", Direction::Left, ""},  // sideways, a slider slides
    };
    for (const Case& c : cases)
        EXPECT_EQ(neighbour(c.from, c.d), c.to) << c.from << " " << int(c.d);
}

TEST_F(FocusTest, HiddenSwitchedOffCoveredAndExcludedWidgetsNeverTakeTheFocus) {
    // Each added button is ruled out for a different reason: inactive, not interactable, marked as
    // not focusable, outside the canvas, or under a panel that takes the pointer.
    build([this](Scene& s) {
        button(s, "Hidden", {-200, -150}).gameObject().setActive(false);
        button(s, "Off", {200, -150}).interactable = false;
        button(s, "Excluded", {400, 0}).focusable = false;
        button(s, "OffCanvas", {2000, 0});
        button(s, "Under", {-400, 0});
        Panel& cover = s.createObject("Cover", canvas).addComponent<Panel>();
        cover.position = {-400, 0};
        cover.raycastTarget = true;
    });
    std::set<std::string> names;
    for (UIElement* w : UIFocus::focusable(*engine.scene())) names.insert(w->gameObject().name);
    EXPECT_EQ(names, (std::set<std::string>{"A", "B", "C", "D", "Volume"}));

    // The focused widget switched off: the focus goes to the nearest.
    tap("Right");
    ASSERT_EQ(focused(), "C");
    engine.scene()->find("Canvas/C")->getComponent<Button>()->interactable = false;
    frames(1);
    // Off is 150 away from C but cannot be used. Of the widgets left, B is 200 away and D 250, so
    // B wins.
    EXPECT_EQ(focused(), "B");
    engine.scene()->find("Canvas/B")->setActive(false);
    frames(1);
    EXPECT_NE(focused(), "B");
    EXPECT_TRUE(engine.ui().focus().focused()->gameObject().activeInHierarchy());
}

TEST_F(FocusTest, ConfirmPressesSlidersMoveSidewaysAndHeldDirectionsRepeat) {
    build();
    tap("Confirm");
    EXPECT_EQ(engine.ui().pressedName(), "B");
    // From B the first Down reaches D and the second the slider.
    tap("Down");
    tap("Down");
    ASSERT_EQ(focused(), "Volume");
    tap("Right");
    // One tap moves the value by 0.1, from 0.5 to 0.6; the two taps to the left then give 0.4.
    EXPECT_FLOAT_EQ(engine.scene()->find("Canvas/Volume")->getComponent<Slider>()->value, 0.6f);
    tap("Left");
    tap("Left");
    EXPECT_FLOAT_EQ(engine.scene()->find("Canvas/Volume")->getComponent<Slider>()->value, 0.4f);

    // Held: once at once, then again after the delay, at the repeat rate.
    tap("Up");
    tap("Up");
    ASSERT_EQ(focused(), "B");
    // The control is pressed and not released, so the frames that follow count as holding it.
    engine.input().queueControl("Right", true);
    frames(1);
    EXPECT_EQ(focused(), "C");
    // The margin of 0.05 s leaves room for the frame already spent holding, so the delay has not
    // run out yet.
    test::runSeconds(engine, UIFocus::kRepeatDelay - 0.05);
    EXPECT_EQ(focused(), "C");
    // This passes the delay by a little, enough for one repeat. From C that wraps to A, and a
    // second repeat would show as B.
    test::runSeconds(engine, 0.1);
    EXPECT_EQ(focused(), "A") << "repeated (and wrapped)";
}

TEST_F(FocusTest, APanelTakesTheFocusAndTheBackKeyGivesItBack) {
    for (bool namesFirst : {true, false}) {
        SCOPED_TRACE(namesFirst);
        GameObject* d = nullptr;
        // The builder runs inside build(), so d is set by the time it returns.
        build([&](Scene& s) { d = &dialog(s, namesFirst); });
        // Moves off B first. Otherwise a return to the remembered widget would look the same as a
        // return to the screen's first.
        tap("Right");
        ASSERT_EQ(focused(), "C");
        d->setActive(true);
        frames(1);
        // Its named first widget, or else its first that is not the close button.
        EXPECT_EQ(focused(), "Ok");
        tap("Right");
        EXPECT_EQ(focused(), "Cancel");
        tap("Left");
        tap("Left");
        EXPECT_EQ(focused(), "Cancel") << "wrapped inside the panel, never under it";
        // Nothing in the test hides the dialog: the key works the button whose role is
        // BackRole::Panel, and that button's click hides it.
        tap("MenuBack");
        EXPECT_FALSE(d->activeInHierarchy());
        EXPECT_EQ(focused(), "C") << "back where it was";
    }
}

TEST_F(FocusTest, TheFirstPressAfterTouchOnlyShowsTheFocus) {
    build();
    engine.input().noteDevice(Input::Device::Touch);
    frames(1);
    EXPECT_FALSE(engine.ui().focus().highlighted());
    engine.input().noteDevice(Input::Device::Keyboard);
    // The focus is still on B from before the touch. This press brings the highlight back without
    // moving, and the next one goes to C.
    tap("Right");
    EXPECT_EQ(focused(), "B");
    EXPECT_TRUE(engine.ui().focus().highlighted());
    tap("Right");
    EXPECT_EQ(focused(), "C");
}

TEST_F(FocusTest, ShouldersSwitchTheListedTabs) {
    GameObject* tabs[3] = {};
    build([&](Scene& s) {
        FocusTabs& t = canvas->addComponent<FocusTabs>();
        for (int i = 0; i < 3; ++i) {
            GameObject& panel = s.createObject("Tab" + std::to_string(i), canvas);
            Button& close = button(s, "Close" + std::to_string(i), {300, 200}, &panel);
            close.back = BackRole::Panel;
            close.onClick = {{panel.ref(), "GameObject.Hide"}};
            panel.setActive(false);
            Button& opener = button(s, "Open" + std::to_string(i), {-300.0f + 100 * i, 200});
            opener.onClick = {{panel.ref(), "GameObject.Show"}};
            // Panels and openers are matched by index, so both lists must be filled in the same
            // order.
            t.panels.push_back(panel.ref());
            t.openers.push_back(opener.gameObject().ref());
            tabs[i] = &panel;
        }
    });
    // Writes one digit for each tab, so "010" means that the second is open and the others are
    // closed. A switch that left the old panel open would show two ones.
    auto open = [&] {
        std::string out;
        for (GameObject* t : tabs) out += t->activeInHierarchy() ? "1" : "0";
        return out;
    };
    // With no tab open, TabNext starts at the first.
    tap("TabNext");
    EXPECT_EQ(open(), "100");
    tap("TabNext");
    EXPECT_EQ(open(), "010");
    // From "010" the first press gives "100" and the second goes past the beginning to the last
    // tab.
    tap("TabPrevious");
    tap("TabPrevious");
    EXPECT_EQ(open(), "001") << "wraps";
}

}  // namespace
}  // namespace eb
