#include "platform/UIFocus.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace eb {

namespace {

// How much a step aside costs against a step forward when picking the nearest widget: a widget
// straight ahead wins over a nearer one off to the side.
constexpr float kSideWeight = 2.0f;
// Added to the score of a widget out of line with the focus: more than any distance on a canvas.
constexpr float kOutOfLine = 100000.0f;
// Centres closer than this along the direction pressed are side by side, not ahead.
constexpr float kAheadUnits = 1.0f;

bool isWidget(const UIElement& e) {
    return dynamic_cast<const Button*>(&e) || dynamic_cast<const Slider*>(&e) ||
           dynamic_cast<const TextEntry*>(&e);
}

bool switchedOn(const UIElement& e) {
    if (auto* b = dynamic_cast<const Button*>(&e)) return b->interactable;
    if (auto* s = dynamic_cast<const Slider*>(&e)) return s->interactable;
    return true;
}

Vec2 centre(const UIElement::Rect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool within(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// The gap between two spans, 0 where they overlap.
float gap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::max(a0, b0) - std::min(a1, b1));
}

const ObjRef& namedNeighbour(const UIElement& e, UIFocus::Direction d) {
    switch (d) {
        case UIFocus::Direction::Up:
            return e.focusUp;
        case UIFocus::Direction::Down:
            return e.focusDown;
        case UIFocus::Direction::Left:
            return e.focusLeft;
        case UIFocus::Direction::Right:
            break;
    }
    return e.focusRight;
}

}  // namespace

void UIFocus::reset() {
    focused_ = {};
    returns_.clear();
    wereFocusable_.clear();
    heldDirection_.reset();
    scene_ = nullptr;
}

UIElement* UIFocus::focused() const {
    // A widget hidden since the frame began has lost the focus already; the next frame moves it.
    auto* widget = static_cast<UIElement*>(focused_.get());
    return widget && widget->isActiveAndEnabled() ? widget : nullptr;
}

bool UIFocus::highlighted() const {
    return focused() && Engine::exists() &&
           Input::keysOrPad(Engine::current().input().lastDevice());
}

void UIFocus::setFocused(UIElement* widget) {
    focused_ = {};
    if (!widget) return;
    for (auto& c : widget->gameObject().components())
        if (c.get() == widget) focused_ = Ref<Component>(c);
}

bool UIFocus::focus(UIElement& widget) {
    Scene* scene = Engine::exists() ? Engine::current().scene() : nullptr;
    if (!scene) return false;
    const auto widgets = focusable(*scene);
    if (std::find(widgets.begin(), widgets.end(), &widget) == widgets.end()) return false;
    setFocused(&widget);
    return true;
}

std::vector<UIElement*> UIFocus::focusable(Scene& scene) {
    // Everything a pointer can land on, in drawing order: a widget is under whatever of it is
    // drawn later over its middle, unless that is a part of the widget itself.
    struct Target {
        UIElement* element;
        UIElement::Rect rect;
    };
    std::vector<Target> targets;
    for (const auto& o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* e = dynamic_cast<UIElement*>(c.get());
            if (e && e->raycastTarget && e->isActiveAndEnabled())
                targets.push_back({e, e->canvasRect()});
        }
    }
    const Vec2 canvas = UIElement::canvasSize();
    std::vector<UIElement*> out;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        UIElement& e = *targets[i].element;
        if (!e.focusable || !isWidget(e) || !switchedOn(e)) continue;
        const Vec2 c = centre(targets[i].rect);
        if (c.x < 0 || c.y < 0 || c.x > canvas.x || c.y > canvas.y) continue;
        bool covered = false;
        for (std::size_t j = i + 1; j < targets.size() && !covered; ++j)
            covered = targets[j].rect.contains(c) &&
                      !within(targets[j].element->gameObject(), e.gameObject());
        if (!covered) out.push_back(&e);
    }
    return out;
}

UIElement* UIFocus::neighbour(const UIElement& from, Direction direction,
                              const std::vector<UIElement*>& widgets) {
    if (GameObject* named = namedNeighbour(from, direction).get())
        for (UIElement* w : widgets)
            if (&w->gameObject() == named) return w;

    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    // Sideways on a slider moves the slider.
    if (horizontal && dynamic_cast<const Slider*>(&from)) return nullptr;
    const float sign = direction == Direction::Right || direction == Direction::Up ? 1.0f : -1.0f;
    const UIElement::Rect a = from.canvasRect();
    const Vec2 ca = centre(a);
    UIElement* nearest = nullptr;
    float nearestScore = std::numeric_limits<float>::max();
    UIElement* wrapped = nullptr;  // the farthest back along the same row or column
    float wrappedBack = -1.0f, wrappedOffCentre = 0.0f;
    for (UIElement* w : widgets) {
        if (w == &from) continue;
        const UIElement::Rect b = w->canvasRect();
        const Vec2 cb = centre(b);
        const float ahead = sign * (horizontal ? cb.x - ca.x : cb.y - ca.y);
        const float aside =
            horizontal ? gap(a.y, a.y + a.h, b.y, b.y + b.h) : gap(a.x, a.x + a.w, b.x, b.x + b.w);
        const float offCentre = std::fabs(horizontal ? cb.y - ca.y : cb.x - ca.x);
        if (ahead > kAheadUnits) {
            // One in line (its row or column overlapping) beats any off to the side; centre
            // distance breaks ties between widgets in the same row.
            const float score = (aside > 0.0f ? kOutOfLine : 0.0f) + ahead + kSideWeight * aside +
                                0.01f * offCentre;
            if (score < nearestScore) {
                nearestScore = score;
                nearest = w;
            }
        } else if (aside == 0.0f && -ahead > kAheadUnits) {
            // Of those as far back, the one most in line.
            const bool farther = -ahead > wrappedBack + kAheadUnits;
            const bool asFar = std::fabs(-ahead - wrappedBack) <= kAheadUnits;
            if (farther || (asFar && offCentre < wrappedOffCentre)) {
                wrappedBack = -ahead;
                wrappedOffCentre = offCentre;
                wrapped = w;
            }
        }
    }
    return nearest ? nearest : wrapped;
}

bool UIFocus::move(Direction direction) {
    UIElement* from = focused();
    Scene* scene = Engine::exists() ? Engine::current().scene() : nullptr;
    if (!from || !scene) return false;
    UIElement* to = neighbour(*from, direction, focusable(*scene));
    if (!to) return false;
    setFocused(to);
    return true;
}

void UIFocus::confirm() {
    UIElement* e = focused();
    if (!e) return;
    if (auto* b = dynamic_cast<Button*>(e)) {
        ui_.click(*b);
    } else if (auto* t = dynamic_cast<TextEntry*>(e)) {
        ui_.setPressedName(t->gameObject().name);
        ui_.textEditing().focus(*t);
        // A gamepad has no keys to type with: it gets the keyboard on the screen.
        if (Engine::current().input().lastDevice() == Input::Device::Gamepad)
            ui_.onScreenKeyboard().show();
    }
}

void UIFocus::follow(const std::vector<UIElement*>& widgets) {
    auto isFocusable = [&widgets](const Component* c) {
        return c && std::find(widgets.begin(), widgets.end(), c) != widgets.end();
    };
    auto isNew = [this](const UIElement* w) { return !wereFocusable_.contains(w); };
    auto* current = static_cast<UIElement*>(focused_.get());
    const auto currentAt = std::find(widgets.begin(), widgets.end(), current);
    if (currentAt != widgets.end()) {
        // A panel drawn over the focus takes it, when it names where.
        for (auto it = currentAt + 1; it != widgets.end(); ++it) {
            if ((*it)->focusFirst && isNew(*it)) {
                returns_.push_back(focused_);
                setFocused(*it);
                break;
            }
        }
    } else {
        // Back where it was before the panel that closed, if it can be.
        UIElement* back = nullptr;
        for (auto it = returns_.rbegin(); it != returns_.rend(); ++it) {
            if (isFocusable(it->get())) {
                back = static_cast<UIElement*>(it->get());
                returns_.erase(std::prev(it.base()), returns_.end());
                break;
            }
        }
        // A widget still there (under a panel, switched off) is one to come back to.
        if (!back && current) returns_.push_back(focused_);
        UIElement* next = back;
        // The first widget the screen or the panel just shown names; else its first widget that
        // is not its close button.
        for (UIElement* w : widgets)
            if (!next && w->focusFirst && isNew(w)) next = w;
        for (UIElement* w : widgets) {
            auto* b = dynamic_cast<Button*>(w);
            if (!next && isNew(w) && !(b && b->back == BackRole::Panel)) next = w;
        }
        for (UIElement* w : widgets)
            if (!next && isNew(w)) next = w;
        // A widget switched off with nothing new shown: the nearest one.
        if (!next && current) {
            const Vec2 c = centre(current->canvasRect());
            float best = std::numeric_limits<float>::max();
            for (UIElement* w : widgets) {
                const Vec2 d = centre(w->canvasRect()) - c;
                if (const float dd = d.x * d.x + d.y * d.y; dd < best) {
                    best = dd;
                    next = w;
                }
            }
        }
        for (UIElement* w : widgets)
            if (!next && w->focusFirst) next = w;
        if (!next && !widgets.empty()) next = widgets.front();
        setFocused(next);
    }
    if (returns_.size() > kMaxReturns) returns_.erase(returns_.begin());
    wereFocusable_ = std::set<const Component*>(widgets.begin(), widgets.end());
}

bool UIFocus::directionHeld(Direction d, double realSeconds) {
    const Input& input = Engine::current().input();
    const std::string* names[] = {&controls_.up, &controls_.down, &controls_.left,
                                  &controls_.right};
    const std::string& name = *names[int(d)];
    if (name.empty()) return false;
    if (input.wentDown(name)) {
        heldDirection_ = d;
        heldFor_ = 0.0;
        nextRepeat_ = kRepeatDelay;
        return true;
    }
    if (heldDirection_ != d) return false;
    if (!input.held(name)) {
        heldDirection_.reset();
        return false;
    }
    heldFor_ += realSeconds;
    if (heldFor_ < nextRepeat_) return false;
    nextRepeat_ += kRepeatSeconds;
    return true;
}

void UIFocus::readControls(double realSeconds) {
    const Input& input = Engine::current().input();
    auto wentDown = [&input](const std::string& c) { return !c.empty() && input.wentDown(c); };
    TextEditing& editing = ui_.textEditing();
    if (editing.active()) {
        if (wentDown(controls_.back)) {
            ui_.pressBack();  // drops the edit
            return;
        }
        OnScreenKeyboard& keyboard = ui_.onScreenKeyboard();
        if (!keyboard.open()) {
            // The keys type into the entry itself; a gamepad's confirm ends the edit.
            if (wentDown(controls_.confirm)) editing.commit();
            return;
        }
        for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right})
            if (directionHeld(d, realSeconds)) keyboard.move(int(d));
        if (wentDown(controls_.confirm)) keyboard.press();
        return;
    }
    if (wentDown(controls_.back) && focused()) ui_.pressBack();
    if (wentDown(controls_.previousTab)) switchTab(-1);
    if (wentDown(controls_.nextTab)) switchTab(+1);
    for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
        if (!directionHeld(d, realSeconds)) continue;
        auto* slider = dynamic_cast<Slider*>(focused());
        const bool sideways = d == Direction::Left || d == Direction::Right;
        if (slider && sideways) {
            ui_.setPressedName(slider->gameObject().name);
            slider->setValue(slider->value + (d == Direction::Right ? kSliderStep : -kSliderStep));
        } else {
            move(d);
        }
    }
    if (wentDown(controls_.confirm)) confirm();
}

void UIFocus::switchTab(int step) {
    Scene* scene = Engine::exists() ? Engine::current().scene() : nullptr;
    if (!scene) return;
    FocusTabs* tabs = nullptr;
    for (const auto& o : scene->objects())
        if (auto* t = o->activeInHierarchy() ? o->getComponent<FocusTabs>() : nullptr;
            t && t->isActiveAndEnabled())
            tabs = t;
    if (!tabs || tabs->openers.empty()) return;
    const int count = int(tabs->openers.size());
    int open = -1;
    for (int i = 0; i < int(tabs->panels.size()); ++i)
        if (GameObject* p = tabs->panels[std::size_t(i)].get(); p && p->activeInHierarchy())
            open = i;
    if (open >= 0) {
        // Closed as its close button closes it.
        for (const auto& o : scene->objects()) {
            auto* b = o->getComponent<Button>();
            if (b && b->back == BackRole::Panel && o->activeInHierarchy() &&
                within(*o, *tabs->panels[std::size_t(open)].get())) {
                ui_.click(*b);
                break;
            }
        }
    }
    const int next =
        open < 0 ? (step > 0 ? 0 : count - 1) : ((open + step) % count + count) % count;
    GameObject* opener = tabs->openers[std::size_t(next)].get();
    Button* b = opener ? opener->getComponent<Button>() : nullptr;
    if (!b) {
        spdlog::warn("tabs: opener {} is not a button", next);
        return;
    }
    ui_.click(*b);
}

void UIFocus::update(Scene& scene, double realSeconds) {
    if (&scene != scene_) {
        reset();
        scene_ = &scene;
    }
    follow(focusable(scene));
    const Input::Device device = Engine::current().input().lastDevice();
    // A first press of the keys or a gamepad after touch shows where the focus is; it does
    // not press what the player could not see.
    const bool seen = Input::keysOrPad(deviceBefore_);
    deviceBefore_ = device;
    if (!seen) {
        heldDirection_.reset();
        return;
    }
    readControls(realSeconds);
}

}  // namespace eb
