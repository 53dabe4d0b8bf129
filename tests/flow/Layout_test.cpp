#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "flow/SceneFixture.h"
#include "game/Language.h"
#include "objects/PageSlider.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/TextCache.h"
#include "state/SaveState.h"

// The layout of every screen of the game at the narrowest, the usual and the widest screen:
// every panel of every scene is opened in turn over the scene as it stands, and what is then
// shown is held to three rules: no shown button lies over another where a tap could reach
// both, every label's text fits its box as the renderer draws it, and every box is on screen.
namespace eb {
namespace {

struct Screen {
    const char* ratio;
    int width, height;     // pixels
    const char* language;  // the texts shown
};
// English and German (the language with the longest words) at every ratio; the other
// languages at the usual one.
constexpr Screen kScreens[] = {
    {"4:3", 1024, 768, "en"},  {"16:9", 1280, 720, "en"}, {"21:9", 1680, 720, "en"},
    {"4:3", 1024, 768, "de"},  {"16:9", 1280, 720, "de"}, {"21:9", 1680, 720, "de"},
    {"16:9", 1280, 720, "fr"}, {"16:9", 1280, 720, "es"}, {"16:9", 1280, 720, "pt-BR"}};

// A scene as a player reaches it: the save that leads there, how long it settles, the input
// the player last used and what the player then presses.
struct SceneCase {
    const char* name;
    const char* scene;
    std::function<void(SaveState&)> save;
    double settleSeconds;
    Input::Device device = Input::Device::Touch;
    std::vector<const char*> presses = {};
};

// Long texts a save gives: a name of the most characters, top levels and purses a long
// game fills.
void fullPurse(SaveState& b) {
    b.gameName = "Maximilian Grove";
    b.playerUpLevel = 20;
    b.petUpLevel = 20;
    b.inGameGold = 999999;
    b.itemRedStone = b.itemPetEgg = b.itemKey = b.itemStamina = 999;
    b.potHp = b.potAtk = 999;
}

void firstLevel(SaveState& b) {
    b.currentLevelNumber = 0;
    b.goGameStatus = kGoLevel;
}

void firstBoss(SaveState& b) {
    b.currentBossNumber = 0;
    b.goGameStatus = kGoBoss;
}

// Each scene with a new game's save and with long texts; the first level also told for keys.
const SceneCase kScenes[] = {
    {"START", "START", [](SaveState&) {}, 0.5},
    // The Controls page waiting for a key, with the longest name of an action.
    {"START_rebinding",
     "START",
     [](SaveState&) {},
     0.5,
     Input::Device::Touch,
     {"Settings", "ConfigControls", "KeyPotAtk"}},
    {"LOAD", "LOAD", [](SaveState&) {}, 0.0},
    {"PUBLIC", "PUBLIC", [](SaveState&) {}, 0.5},
    {"PUBLIC_full", "PUBLIC", fullPurse, 0.5},
    {"LEVEL", "LEVEL", [](SaveState&) {}, 0.5},
    {"LEVEL_full", "LEVEL", fullPurse, 0.5},
    {"BOSS", "BOSS", [](SaveState&) {}, 0.5},
    {"BOSS_full", "BOSS", fullPurse, 0.5},
    // Past the start panel, with the help shown.
    {"LGAME", "LGAME", firstLevel, 3.2},
    {"LGAME_keys", "LGAME", firstLevel, 3.2, Input::Device::Keyboard},
    {"LGAME_full", "LGAME",
     [](SaveState& b) {
         fullPurse(b);
         firstLevel(b);
     },
     3.2},
    {"BGAME", "BGAME", firstBoss, 1.0},
    {"BGAME_full", "BGAME",
     [](SaveState& b) {
         fullPurse(b);
         firstBoss(b);
     },
     1.0},
};

std::string units(float v) {
    return fmt::format("{:.1f}", v);
}

bool inside(const GameObject& o, const GameObject& panel) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &panel) return true;
    return false;
}

std::string pathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Text measured the way the renderer makes it: the game's font, at the pixel size a label of
// that font size has on this screen, wrapped at its box's width.
class TextMeasure {
public:
    TextMeasure() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_) text_ = std::make_unique<TextCache>(renderer_, FrontEndPaths{}.font);
    }
    ~TextMeasure() {
        text_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ready() const { return text_ && text_->hasFont(); }
    // The pixel size the renderer draws the label's text at in a box of that many pixels: a
    // wrapped text that does not fit is drawn smaller, down to its smallest size.
    int drawnSize(const Label& l, float pixelsPerUnit, int wrapPixels, int boxHeight) {
        const int px = pixelSize(l.fontSize, pixelsPerUnit);
        if (l.overflow == "ellipsis") return px;
        return text_->fittingSize(l.text, px, std::max(1, wrapPixels), boxHeight,
                                  pixelSize(l.smallestFontSize(), pixelsPerUnit));
    }
    // The label's text as drawn at `px`: wrapped at `wrapPixels`, or shortened to one line.
    std::string drawnText(const Label& l, int px, int wrapPixels) {
        return l.overflow == "ellipsis" ? text_->fitted(l.text, px, std::max(1, wrapPixels))
                                        : l.text;
    }
    TextCache::Text wrapped(const Label& l, int px, int wrapPixels) {
        const TextCache::Align a = l.align == "left"    ? TextCache::Align::Left
                                   : l.align == "right" ? TextCache::Align::Right
                                                        : TextCache::Align::Center;
        return text_->get(drawnText(l, px, wrapPixels), px, std::max(1, wrapPixels), a);
    }
    // The widest word of the label's text on one line at `px`: wrapping cannot make a box
    // narrower than this, it would cut the word.
    int widestWord(const Label& l, int px, int wrapPixels) {
        const std::string text = drawnText(l, px, wrapPixels);
        if (l.overflow == "ellipsis") return text_->get(text, px).width;
        int widest = 0;
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t to = text.find_first_of(" \n", from);
            if (to == std::string::npos) to = text.size();
            if (to > from)
                widest = std::max(widest, text_->get(text.substr(from, to - from), px).width);
            from = to + 1;
        }
        return widest;
    }

private:
    static int pixelSize(int fontSize, float pixelsPerUnit) {
        return int(std::lround(float(fontSize) * pixelsPerUnit));
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextCache> text_;
};

struct Shown {
    const UIElement* element;
    std::string path;
    UIElement::Rect rect;
};

bool drawn(const UIElement& e) {
    return dynamic_cast<const Panel*>(&e) || dynamic_cast<const Button*>(&e) ||
           dynamic_cast<const Slider*>(&e) || dynamic_cast<const Label*>(&e) ||
           dynamic_cast<const Image*>(&e) || dynamic_cast<const TextEntry*>(&e);
}

void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.ratio << " " << s.language;
}

struct LayoutTest : test::SceneFixture,
                    ::testing::WithParamInterface<std::tuple<SceneCase, Screen>> {
    const SceneCase& sceneCase() const { return std::get<0>(GetParam()); }
    const Screen& screen() const { return std::get<1>(GetParam()); }
    ~LayoutTest() override { showLanguage(kEnglish); }

    // Every shown interface element in drawing order (the last drawn takes a tap).
    std::vector<Shown> shownElements() {
        std::vector<Shown> out;
        for (const auto& o : engine.scene()->objects()) {
            if (o->removed() || !o->activeInHierarchy()) continue;
            for (const auto& c : o->components())
                if (auto* e = dynamic_cast<const UIElement*>(c.get()); e && e->enabled())
                    out.push_back({e, pathOf(*o), e->canvasRect()});
        }
        return out;
    }

    // Calls `check` with the name of each view of the scene on the screen: the scene as it
    // stands, then each of its panels (every interface object hidden once it has settled)
    // opened over it, with whatever of its own the content shows with it, for one frame in
    // which it fills in its texts.
    void forEachView(const std::function<void(const std::string&)>& check) {
        engine.screenWidth = screen().width;
        engine.screenHeight = screen().height;
        showLanguage(screen().language);
        withSave(sceneCase().save);
        open(sceneCase().scene);
        seconds(sceneCase().settleSeconds);
        engine.input().noteDevice(sceneCase().device);
        frames(1);
        for (const char* name : sceneCase().presses) press(name);
        const std::string where =
            std::string(sceneCase().name) + " at " + screen().ratio + " in " + screen().language;
        checkWithPages(where, nullptr, check);

        std::vector<std::shared_ptr<GameObject>> panels;
        for (const auto& o : engine.scene()->objects())
            if (!o->removed() && !o->activeSelf() && o->getComponent<UIElement>())
                panels.push_back(o);
        for (const auto& panel : panels) {
            if (panel->removed()) continue;
            std::vector<GameObject*> opened;
            for (GameObject* p = panel.get(); p; p = p->parent())
                if (!p->activeSelf()) opened.push_back(p);
            for (auto it = opened.rbegin(); it != opened.rend(); ++it) (*it)->setActive(true);
            frames(1);
            checkWithPages(where + ", " + pathOf(*panel) + " open", panel.get(), check);
            for (GameObject* p : opened) p->setActive(false);
        }
    }

    // `check` on the view, and again on each further page of every page slider shown in it
    // (in the panel `within`, when one is given), once that page has slid into place.
    void checkWithPages(const std::string& view, const GameObject* within,
                        const std::function<void(const std::string&)>& check) {
        check(view);
        for (const auto& o : engine.scene()->objects()) {
            auto* pages = o->activeInHierarchy() ? o->getComponent<PageSlider>() : nullptr;
            if (!pages || (within && !inside(*o, *within))) continue;
            for (int page = 1; page <= PageSlider::kLastPage; ++page) {
                pages->LerpRight();
                seconds(kSlideSeconds);
                check(view + ", " + pathOf(*o) + " on page " + std::to_string(page + 1));
            }
            for (int page = 1; page <= PageSlider::kLastPage; ++page) pages->LerpLeft();
            seconds(kSlideSeconds * PageSlider::kLastPage);
        }
    }
    // A failure for `what` (elements and text), told once: in the first view that shows it.
    void fault(const std::string& view, const std::string& what, const std::string& problem) {
        if (told.insert(what + problem).second) ADD_FAILURE() << view << ": " << what << problem;
    }
    std::set<std::string> told;

    // Longer than a slide over one page.
    static constexpr double kSlideSeconds = 0.6;

    TextMeasure text;
};

// Two buttons that overlap where no tap-taking element drawn between them covers the overlap:
// a tap there can only reach the one drawn last.
TEST_P(LayoutTest, NoShownButtonLiesOverAnother) {
    forEachView([&](const std::string& view) {
        const std::vector<Shown> shown = shownElements();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!dynamic_cast<const Button*>(shown[i].element)) continue;
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                if (!dynamic_cast<const Button*>(shown[j].element)) continue;
                const UIElement::Rect &a = shown[i].rect, &b = shown[j].rect;
                const float x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.w, b.x + b.w);
                const float y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.h, b.y + b.h);
                if (x1 - x0 <= 0.5f || y1 - y0 <= 0.5f) continue;
                const bool covered = std::any_of(
                    shown.begin() + long(i) + 1, shown.begin() + long(j), [&](const Shown& c) {
                        return c.element->raycastTarget && c.rect.contains({x0, y0}) &&
                               c.rect.contains({x1, y1});
                    });
                if (!covered)
                    fault(view, shown[i].path + " and " + shown[j].path,
                          " overlap over " + units(x1 - x0) + " x " + units(y1 - y0) + " units");
            }
        }
    });
}

TEST_P(LayoutTest, EveryLabelFitsItsBoxAndEveryBoxIsOnScreen) {
    ASSERT_TRUE(text.ready()) << "the game's font is missing";
    const float pixelsPerUnit = float(screen().height) / UIElement::kCanvasHeight;
    forEachView([&](const std::string& view) {
        const Vec2 canvas = UIElement::canvasSize();
        constexpr float kSlack = 0.5f;  // canvas units of rounding
        for (const Shown& s : shownElements()) {
            if (!drawn(*s.element)) continue;
            const UIElement::Rect& r = s.rect;
            if (r.x < -kSlack || r.y < -kSlack || r.x + r.w > canvas.x + kSlack ||
                r.y + r.h > canvas.y + kSlack)
                fault(view, s.path,
                      " at (" + units(r.x) + ", " + units(r.y) + ") of " + units(r.w) + " x " +
                          units(r.h) + " is off the " + units(canvas.x) + " x " + units(canvas.y) +
                          " screen");
            auto* label = dynamic_cast<const Label*>(s.element);
            if (!label || label->text.empty()) continue;
            // The renderer wraps a text at its box's width, and shrinks it as far as it may: the
            // lines must then fit its height.
            const int wrapPixels = int(r.w * pixelsPerUnit);
            const int px =
                text.drawnSize(*label, pixelsPerUnit, wrapPixels, int(r.h * pixelsPerUnit));
            const float h = float(text.wrapped(*label, px, wrapPixels).height) / pixelsPerUnit;
            const float word = float(text.widestWord(*label, px, wrapPixels)) / pixelsPerUnit;
            if (word > r.w + kSlack || h > r.h + kSlack)
                fault(view, s.path + " \"" + label->text + "\"",
                      " needs " + units(word) + " units for its widest word and " + units(h) +
                          " for its lines in a " + units(r.w) + " x " + units(r.h) + " box");
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kScreens)),
    [](const auto& info) {
        const Screen& s = std::get<1>(info.param);
        std::string language = s.language;
        language.erase(std::remove(language.begin(), language.end(), '-'), language.end());
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(s.width) + "x" +
               std::to_string(s.height) + (language == kEnglish ? "" : "_" + language);
    });

}  // namespace
}  // namespace eb
