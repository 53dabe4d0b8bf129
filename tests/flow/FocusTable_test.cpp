// Every screen by keys and gamepad: on each scene and on each panel a player can open there, the
// focus starts on a widget that can be pressed, every widget a finger could press is reachable
// from it by directions, the menu back key closes the panel and the focus goes back where it
// was, and the focus never rests on a hidden widget.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "flow/SceneFixture.h"
#include "game/Controls.h"
#include "platform/UIFocus.h"

namespace eb {
namespace {

using Direction = UIFocus::Direction;
constexpr std::array kDirections = {Direction::Up, Direction::Down, Direction::Left,
                                    Direction::Right};

std::string pathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

bool within(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

bool isWidget(const Component& c) {
    return dynamic_cast<const Button*>(&c) || dynamic_cast<const Slider*>(&c) ||
           dynamic_cast<const TextEntry*>(&c);
}

bool switchedOn(const UIElement& e) {
    if (auto* b = dynamic_cast<const Button*>(&e)) return b->interactable;
    if (auto* s = dynamic_cast<const Slider*>(&e)) return s->interactable;
    return true;
}

// What a finger lands on at a canvas point: the last shown pointer target drawn there.
const UIElement* underFinger(Scene& scene, Vec2 p) {
    const UIElement* hit = nullptr;
    for (const auto& o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* e = dynamic_cast<const UIElement*>(c.get());
                e && e->raycastTarget && e->isActiveAndEnabled() && e->canvasRect().contains(p))
                hit = e;
    }
    return hit;
}

// The widgets a finger could press now, found as a finger finds them (a few points of each).
std::vector<const UIElement*> pressable(Scene& scene) {
    std::vector<const UIElement*> out;
    const Vec2 canvas = UIElement::canvasSize();
    for (const auto& o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* e = dynamic_cast<const UIElement*>(c.get());
            if (!e || !isWidget(*e) || !e->isActiveAndEnabled() || !switchedOn(*e)) continue;
            const UIElement::Rect r = e->canvasRect();
            for (float fx : {0.5f, 0.2f, 0.8f}) {
                for (float fy : {0.5f, 0.2f, 0.8f}) {
                    const Vec2 p{r.x + r.w * fx, r.y + r.h * fy};
                    if (p.x < 0 || p.y < 0 || p.x > canvas.x || p.y > canvas.y) continue;
                    const UIElement* hit = underFinger(scene, p);
                    if (hit && within(hit->gameObject(), *o)) {
                        out.push_back(e);
                        goto next;
                    }
                }
            }
        next:;
        }
    }
    return out;
}

// The widgets directions reach from the focus.
std::set<const UIElement*> reachable(Scene& scene, const UIElement* from) {
    const auto widgets = UIFocus::focusable(scene);
    std::set<const UIElement*> seen{from};
    std::deque<const UIElement*> todo{from};
    while (!todo.empty()) {
        const UIElement* w = todo.front();
        todo.pop_front();
        for (Direction d : kDirections)
            if (const UIElement* n = UIFocus::neighbour(*w, d, widgets); n && seen.insert(n).second)
                todo.push_back(n);
    }
    return seen;
}

// The widgets a finger could press that directions do not reach from the focus, by path;
// `exempt` are parts of the screen that keys and gamepads work by their own controls.
std::vector<std::string> unreachable(Scene& scene, const UIElement* focus,
                                     const std::set<std::string>& exempt) {
    const auto reached = focus ? reachable(scene, focus) : std::set<const UIElement*>{};
    std::vector<std::string> out;
    for (const UIElement* e : pressable(scene)) {
        if (reached.contains(e)) continue;
        const std::string path = pathOf(e->gameObject());
        const bool excused = std::any_of(exempt.begin(), exempt.end(), [&](const std::string& x) {
            return path == x || path.starts_with(x + "/");
        });
        if (!excused) out.push_back(path);
    }
    return out;
}

struct FocusCase {
    const char* scene;
    // Parts worked by their own controls (the touch controls of play), never focused.
    std::set<std::string> exempt;
    // Panels left out (the advert: its screen shows only while one plays, and hides itself).
    std::set<std::string> skippedPanels;
};

void richSave(SaveState& b) {
    b.voteBool = true;
    b.inGameGold = 900000;
    b.itemRedStone = 900;
    b.itemPetEgg = 900;
    b.itemKey = 90;
    b.itemStamina = 90;
    b.playerUpLevel = 12;
    b.petUpLevel = 5;
    b.levels.fill(true);
    b.gStar.fill(3);
    b.currentLevelNumber = 1;
}

const FocusCase kCases[] = {
    {"START", {}, {}},
    {"PUBLIC", {}, {"Canvas/Advert"}},
    {"LEVEL", {}, {"Canvas/Advert"}},
    // Play's own controls, and the help shown over live play (its pages turn by themselves and
    // the back key closes it): Space and the gamepad's A jump there, they must not press.
    {"LGAME",
     {"Canvas/CPanel", "Canvas/PauseButton", "Canvas/GameButtonInfoMenu"},
     {"Canvas/Advert"}},
    {"BOSS", {}, {}},
    {"BGAME", {"Canvas/CPanel", "Canvas/PauseButton"}, {}},
};

struct FocusTable : test::SceneFixture, ::testing::WithParamInterface<FocusCase> {
    UIFocus& focus() { return engine.ui().focus(); }

    void useKeys() {
        engine.input().noteDevice(Input::Device::Keyboard);
        frames(1);
    }
    void menuKey(const char* control) {
        engine.input().queueControl(control, true);
        frames(1);
        engine.input().queueControl(control, false);
        frames(1);
    }

    // The focus is on a widget that can take it, and directions reach everything pressable.
    void expectFocusServes(const std::string& where, const FocusCase& c) {
        SCOPED_TRACE(where);
        UIElement* f = focus().focused();
        const auto widgets = UIFocus::focusable(*engine.scene());
        if (widgets.empty()) {
            EXPECT_EQ(f, nullptr);
            return;
        }
        ASSERT_NE(f, nullptr) << "nothing focused";
        EXPECT_TRUE(f->gameObject().activeInHierarchy()) << pathOf(f->gameObject());
        EXPECT_NE(std::find(widgets.begin(), widgets.end(), f), widgets.end())
            << pathOf(f->gameObject()) << " cannot take the focus";
        for (const std::string& path : unreachable(*engine.scene(), f, c.exempt))
            ADD_FAILURE() << path << " cannot be reached by directions from "
                          << pathOf(f->gameObject());
    }

    // The outermost hidden ancestor of each widget: what opening a panel shows.
    std::vector<GameObject*> panels() {
        std::vector<GameObject*> out;
        for (const auto& o : engine.scene()->objects()) {
            if (o->removed() || o->activeInHierarchy()) continue;
            if (!std::any_of(o->components().begin(), o->components().end(),
                             [](const auto& c) { return isWidget(*c); }))
                continue;
            GameObject* outer = nullptr;
            for (GameObject* p = o.get(); p; p = p->parent())
                if (!p->activeSelf()) outer = p;
            if (outer && std::find(out.begin(), out.end(), outer) == out.end())
                out.push_back(outer);
        }
        return out;
    }
};

TEST_P(FocusTable, EveryScreenAndPanelWorksByDirectionsConfirmAndBack) {
    const FocusCase& c = GetParam();
    withSave(richSave);
    open(c.scene);
    useKeys();
    frames(2);
    expectFocusServes(c.scene, c);

    for (GameObject* panel : panels()) {
        const std::string path = pathOf(*panel);
        if (std::any_of(c.skippedPanels.begin(), c.skippedPanels.end(),
                        [&](const auto& x) { return path == x || path.starts_with(x + "/"); }))
            continue;
        SCOPED_TRACE(path);
        UIElement* before = focus().focused();
        panel->setActive(true);
        // A panel may switch a widget off in its first frame (a first page's "previous"): the
        // focus follows in the next.
        frames(2);
        if (UIFocus::focusable(*engine.scene()).empty()) {
            panel->setActive(false);
            continue;
        }
        ASSERT_NE(focus().focused(), nullptr);
        const auto widgets = UIFocus::focusable(*engine.scene());
        const bool modal =
            before == nullptr || std::find(widgets.begin(), widgets.end(), before) == widgets.end();
        if (modal) {
            EXPECT_TRUE(within(focus().focused()->gameObject(), *panel))
                << "the focus stayed on " << pathOf(focus().focused()->gameObject());
        }
        expectFocusServes(path, c);

        // Back closes it as its close button does, and the focus goes back.
        Button* close = nullptr;
        for (const auto& o : engine.scene()->objects())
            if (auto* b = o->getComponent<Button>();
                b && b->back == BackRole::Panel && o->activeInHierarchy() && within(*o, *panel))
                close = b;
        if (close && close->interactable) {
            menuKey(controls::kMenuBack);
            EXPECT_FALSE(panel->activeInHierarchy()) << "the back key left it open";
        }
        if (engine.scene()->name() != c.scene) {
            open(c.scene);
            useKeys();
            frames(2);
            continue;
        }
        panel->setActive(false);
        frames(1);
        if (before && before->gameObject().activeInHierarchy()) {
            EXPECT_EQ(focus().focused(), before) << "the focus did not come back";
        }
        if (UIElement* f = focus().focused()) {
            EXPECT_TRUE(f->gameObject().activeInHierarchy());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FocusTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace eb
