/*
 * Sends the back key through an Engine running a scene built in code, then reads from which
 * objects are shown what the key did. A test calls build() first, which loads the "Menu" scene and
 * lets the test add its panels; backKey() then taps the key for one frame. The object "Left" works
 * as a flag: it starts hidden and is shown when the screen's own back action runs. The key goes to
 * the topmost shown panel first, and after that to the screen's back button or, without one, to
 * its ScreenBack fallback.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "support/HeadlessRun.h"

namespace eb {
namespace {

// A screen of the shape every menu has: panels over the screen, each with a close button that
// hides it, and (when given) the screen's own back button, which shows "Left".
struct BackKeyTest : ::testing::Test {
    static constexpr const char* kBack = "Back";

    // The name set here has to match the one backKey() queues, or the taps would never count as
    // back.
    BackKeyTest() { engine.ui().setBackControl(kBack); }

    // Has to run before the other helpers, since canvas and left are null until the scene function
    // has run. That function is stored in the engine, so it takes its own copy of more.
    void build(const std::function<void(Scene&)>& more) {
        engine.scenes().add("Menu", [this, more](Scene& s) {
            canvas = &s.createObject("Canvas");
            left = &s.createObject("Left");
            left->setActive(false);
            more(s);
        });
        engine.loadSceneNow("Menu");
    }

    // A shown panel with its close button; returns the button.
    Button& panel(Scene& s, const std::string& name) {
        GameObject& p = s.createObject(name, canvas);
        p.addComponent<Panel>();
        // The button is a child of its panel, so hiding the panel takes the button away with it
        // and the next key reaches what lies below.
        GameObject& close = s.createObject(name + "Close", &p);
        Button& b = close.addComponent<Button>();
        b.back = BackRole::Panel;
        b.onClick.push_back({p.ref(), "GameObject.Hide"});
        return b;
    }
    Button& screenBack(Scene& s) {
        Button& b = s.createObject("ScreenBackButton", canvas).addComponent<Button>();
        b.back = BackRole::Screen;
        b.onClick.push_back({left->ref(), "GameObject.Show"});
        return b;
    }

    // Press and release are queued for the same frame, so a single frame has to handle the whole
    // tap.
    void backKey() {
        engine.input().queueControl(kBack, true);
        engine.input().queueControl(kBack, false);
        test::runFrames(engine, 1);
    }
    bool shown(const std::string& path) {
        // The true lets find return hidden objects as well. A path that matches nothing also
        // counts as not shown, so paths in an EXPECT_FALSE must be spelled exactly.
        GameObject* o = engine.scene()->find(path, true);
        return o && o->activeInHierarchy();
    }

    Engine engine;
    GameObject* canvas = nullptr;
    GameObject* left = nullptr;
};

TEST_F(BackKeyTest, ClosesTheTopmostPanelThenPressesTheScreensBackButton) {
    build([&](Scene& s) {
        screenBack(s);
        panel(s, "Shop");
        panel(s, "Notice");
        // Not a back button, though drawn on top of everything.
        s.createObject("Buy", canvas).addComponent<Button>().onClick.push_back(
            {left->ref(), "GameObject.Show"});
    });
    backKey();
    EXPECT_FALSE(shown("Canvas/Notice")) << "the panel drawn last is on top";
    EXPECT_TRUE(shown("Canvas/Shop"));
    EXPECT_EQ(engine.ui().pressedName(), "NoticeClose") << "pressed as a click would";
    backKey();
    EXPECT_FALSE(shown("Canvas/Shop"));
    // One key does one thing: closing the last panel must not press the screen's button as well.
    EXPECT_FALSE(shown("Left"));
    backKey();
    EXPECT_TRUE(shown("Left"));
}

TEST_F(BackKeyTest, WithoutABackButtonTheScreensFallbackRunsAndOtherwiseNothing) {
    build([&](Scene& s) {
        panel(s, "Shop");
        s.createObject("Hub", canvas).addComponent<ScreenBack>().onBack.push_back(
            {left->ref(), "GameObject.Show"});
    });
    backKey();
    EXPECT_FALSE(shown("Canvas/Shop"));
    EXPECT_FALSE(shown("Left")) << "a shown panel goes first";
    backKey();
    EXPECT_TRUE(shown("Left"));

    engine.scene()->find("Canvas/Hub", true)->setActive(false);
    // Called directly, because its return value tells whether anything took the key, which
    // backKey() does not pass on.
    EXPECT_FALSE(engine.ui().pressBack()) << "nothing takes the key";
}

TEST_F(BackKeyTest, ASwitchedOffCloseButtonOnTopHoldsTheKey) {
    Button* adClose = nullptr;
    // The scene is loaded before build() returns, so adClose is set by the time it is used below.
    build([&](Scene& s) {
        panel(s, "Reward");
        adClose = &panel(s, "Advert");
        // The button can't be pressed, yet its panel still counts as the topmost, so the key stops
        // there and does not fall through to Reward.
        adClose->interactable = false;  // while the advert plays
    });
    backKey();
    EXPECT_TRUE(shown("Canvas/Advert"));
    EXPECT_TRUE(shown("Canvas/Reward")) << "the panel under the advert stays open";
    adClose->interactable = true;
    backKey();
    EXPECT_FALSE(shown("Canvas/Advert"));
    EXPECT_TRUE(shown("Canvas/Reward"));
}

TEST_F(BackKeyTest, AHeldButtonGetsItsDownUpAndClick) {
    build([&](Scene& s) {
        Button& b = panel(s, "Pause");
        // Show on down and hide on up make the order visible: if the up came first, Left would
        // stay shown.
        b.onDown.push_back({left->ref(), "GameObject.Show"});
        b.onUp.push_back({left->ref(), "GameObject.Hide"});
    });
    backKey();
    EXPECT_FALSE(shown("Canvas/Pause"));
    EXPECT_FALSE(shown("Left"));
    EXPECT_FALSE(engine.scene()->find("Canvas/Pause/PauseClose", true)
                     ->getComponent<Button>()
                     ->pressedLook());
}

TEST_F(BackKeyTest, WhileATextEntryIsEditedTheKeyClosesNothing) {
    GameObject* entry = nullptr;
    build([&](Scene& s) {
        panel(s, "Name");
        // panel() returns the close button, so the panel itself is looked up by path to become the
        // parent of the entry.
        entry = &s.createObject("NameEntry", s.find("Canvas/Name", true));
        entry->addComponent<TextEntry>();
    });
    engine.ui().textEditing().focus(*entry->getComponent<TextEntry>());
    backKey();
    EXPECT_TRUE(shown("Canvas/Name"));
    EXPECT_FALSE(engine.ui().textEditing().active()) << "the key dropped the edit";
    engine.ui().textEditing().focus(*entry->getComponent<TextEntry>());
    // The edit ends when its entry goes, even if nobody says so: the key works again.
    entry->setActive(false);
    backKey();
    EXPECT_FALSE(shown("Canvas/Name"));
}

TEST(BackRoleField, ReadsPanelOrScreenAndRefusesAnythingElse) {
    const FieldInfo* field = registry().find("Button")->field("back");
    ASSERT_NE(field, nullptr);
    Button b;
    std::string error;
    // The back field refers to no object, so a resolver that finds nothing is enough.
    const ObjectResolver none = [](std::string_view) { return nullptr; };
    EXPECT_TRUE(field->set(b, "panel", none, error));
    EXPECT_EQ(b.back, BackRole::Panel);
    EXPECT_TRUE(field->set(b, "screen", none, error));
    EXPECT_EQ(b.back, BackRole::Screen);
    EXPECT_EQ(field->get(b), "screen");
    EXPECT_FALSE(field->set(b, "close", none, error));
    EXPECT_FALSE(field->set(b, true, none, error));
    // The error text has to name an accepted word, so that whoever wrote the bad value learns what
    // to put there.
    EXPECT_NE(error.find("panel"), std::string::npos) << error;
    EXPECT_EQ(b.back, BackRole::Screen) << "a refused value changes nothing";
}

}  // namespace
}  // namespace eb
