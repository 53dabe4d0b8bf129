/*
 * Turns queued input into calls on the interface's elements, and holds the handler, layout and
 * widget logic behind them. Presses, releases, slider moves, texts and pointer events gather in
 * UIModel's queue until dispatch() takes them in order: named events look up a shown element,
 * pointer events hit-test the scene. The element updates itself and runs its handler list, where a
 * UIHandler finds its method through the class info of the target's components. dispatch() needs
 * an existing Engine, while pressBack(), the name look-up and the hit test give up quietly without
 * one.
 */
#include "platform/UI.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Utf8.h"

namespace eb {

// ---- handlers ----

void UIHandler::invoke() const {
    GameObject* o = target.get();
    if (!o) {
        spdlog::warn("interface handler {}: its target is gone", method);
        return;
    }
    // The object itself can be shown or hidden, as a close button of a notice does.
    if (method == "GameObject.Hide" || method == "GameObject.Show") {
        o->setActive(method == "GameObject.Show");
        return;
    }
    // The first dot splits the name: "HubMenu.OpenLevelScene" gives the class "HubMenu" and the
    // method "OpenLevelScene". The views point into `method`, so nothing is copied.
    auto dot = method.find('.');
    std::string_view cls = std::string_view(method).substr(0, dot);
    std::string_view fn =
        dot == std::string::npos ? std::string_view() : std::string_view(method).substr(dot + 1);
    for (auto& c : o->components()) {
        const ClassInfo* info = c->classInfo();
        if (!info || info->name != cls) continue;
        // The bound argument alone decides which table is searched. A method registered only
        // without an argument is not found for a handler that has one, and the other way round.
        // The break ends the search at the first component of the class and leads to the warning
        // below.
        if (argument) {
            auto it = info->argumentMethods.find(fn);
            if (it == info->argumentMethods.end()) break;
            it->second(*c, *argument);
            return;
        }
        auto it = info->methods.find(fn);
        if (it == info->methods.end()) break;
        it->second(*c);
        return;
    }
    spdlog::warn("interface handler {}: no such method on \"{}\"", method, o->name);
}

bool FieldCodec<UIHandler>::fromJson(UIHandler& out, const nlohmann::json& j,
                                     const ObjectResolver& r, std::string& e) {
    // "Target/Path:Class.Method", "Target/Path:Class.Method(argument)" or
    // {"target": "Target/Path", "method": "Class.Method", "argument": "..."}
    std::string target, method;
    std::optional<std::string> argument;
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.ends_with(')')) {
            // Paths and method names hold no "(", so the first one opens the argument.
            auto open = s.find('(');
            if (open == std::string::npos) {
                e = "handler \"" + s + "\": a \")\" without its \"(\"";
                return false;
            }
            // In "Canvas/Economy:ItemShop.Buy(RedStone)" the "(" is at 27 of 37 characters, so 37
            // - 27 - 2 = 8 characters from 28 on are "RedStone". A bare "()" binds an empty
            // argument, which is not the same as binding none.
            argument = s.substr(open + 1, s.size() - open - 2);
            s.resize(open);
        }
        // Searched only after the argument is cut off, so a colon inside the argument cannot be
        // taken for the one that ends the path.
        auto colon = s.rfind(':');
        if (colon == std::string::npos) {
            e = "expected \"object:Class.Method\"";
            return false;
        }
        target = s.substr(0, colon);
        method = s.substr(colon + 1);
    } else if (j.is_object() && j.value("target", nlohmann::json()).is_string() &&
               j.value("method", nlohmann::json()).is_string()) {
        target = j["target"].get<std::string>();
        method = j["method"].get<std::string>();
        if (j.contains("argument")) {
            if (!j["argument"].is_string()) {
                e = "handler argument: expected a string";
                return false;
            }
            argument = j["argument"].get<std::string>();
        }
    } else {
        e = "expected a handler";
        return false;
    }
    if (method.find('.') == std::string::npos) {
        e = "handler \"" + method + "\" must read Class.Method";
        return false;
    }
    // The method and argument are stored only once the target has been read, so a failure here
    // leaves those two as they were.
    if (!FieldCodec<ObjRef>::fromJson(out.target, target, r, e)) return false;
    out.method = method;
    out.argument = std::move(argument);
    return true;
}

// Writes the string form even for a handler that was read from an object. The brackets depend on
// an argument being bound, not on its length, so an empty one is still written as "()".
nlohmann::json FieldCodec<UIHandler>::toJson(const UIHandler& v) {
    return (v.target ? v.target->name : std::string()) + ":" + v.method +
           (v.argument ? "(" + *v.argument + ")" : std::string());
}

void FieldCodec<UIHandler>::remap(UIHandler& v, const ObjectMapper& map) {
    FieldCodec<ObjRef>::remap(v.target, map);
}

bool FieldCodec<BackRole>::fromJson(BackRole& out, const nlohmann::json& j, const ObjectResolver&,
                                    std::string& e) {
    if (j.is_string() && j.get<std::string>() == "panel") {
        out = BackRole::Panel;
    } else if (j.is_string() && j.get<std::string>() == "screen") {
        out = BackRole::Screen;
    } else if (j.is_string() && j.get<std::string>().empty()) {
        out = BackRole::None;
    } else {
        e = "expected \"panel\" or \"screen\"";
        return false;
    }
    return true;
}

nlohmann::json FieldCodec<BackRole>::toJson(const BackRole& v) {
    switch (v) {
        case BackRole::Panel:
            return "panel";
        case BackRole::Screen:
            return "screen";
        case BackRole::None:
            break;
    }
    return "";
}

namespace {
void invokeAll(const std::vector<UIHandler>& handlers) {
    auto copy = handlers;  // a handler may change the list's owner
    for (const UIHandler& h : copy) h.invoke();
}
}  // namespace

// ---- layout ----

Vec2 UIElement::canvasSize() {
    // Stands in when there is no engine or the screen height is 0, which also avoids dividing by
    // zero: 720 * 16 / 9 makes a canvas 1280 wide.
    float aspect = 16.0f / 9.0f;
    if (Engine::exists() && Engine::current().screenHeight > 0)
        aspect = float(Engine::current().screenWidth) / float(Engine::current().screenHeight);
    return {kCanvasHeight * aspect, kCanvasHeight};
}

// Works the rectangle out afresh on each call, recursing up through the parents, so a moved or
// resized parent shows at once and nothing has to be invalidated.
UIElement::Rect UIElement::canvasRect() const {
    Rect parent{0, 0, canvasSize().x, canvasSize().y};
    // Ancestors without a UIElement are passed over. The loop stops at the nearest one that has
    // it, since that element's own canvasRect() takes care of everything above.
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (auto* e = p->getComponent<UIElement>()) {
            parent = e->canvasRect();
            break;
        }
    }
    // On a 1280 x 720 canvas the default anchors meet at (640, 360), so a size of 100 x 100 gives
    // the rect 590, 310, 100, 100. With x anchors 0 and 1 and a size.x of -40, the width is 1280 -
    // 40 = 1240 and x is 640 - 620 = 20, a margin of 20 on both sides.
    float x0 = parent.x + parent.w * anchorMin.x, x1 = parent.x + parent.w * anchorMax.x;
    float y0 = parent.y + parent.h * anchorMin.y, y1 = parent.y + parent.h * anchorMax.y;
    float w = (x1 - x0) + size.x, h = (y1 - y0) + size.y;
    float px = x0 + (x1 - x0) * pivot.x + position.x;
    float py = y0 + (y1 - y0) * pivot.y + position.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

// ---- elements ----

void Button::pointerDown() {
    // held_ stays false here, so the release that follows does nothing either.
    if (!interactable) return;
    held_ = true;
    invokeAll(onDown);
}

void Button::pointerUp(bool inside) {
    if (!held_) return;
    // Cleared before any handler runs, so a handler that leads back to pointerUp() finds the
    // button already released.
    held_ = false;
    // Runs wherever the pointer is let go, even if the button was switched off meanwhile, so that
    // whatever onDown began can be ended. Only the click asks for more.
    invokeAll(onUp);
    // mayClick() comes last because it uses up the frame's click: a release outside, or on a
    // button switched off, must not take it. onUp has run by now, so a scene change it left
    // pending already blocks the click.
    if (inside && interactable && mayClick()) invokeAll(onClick);
}

bool Button::mayClick() {
    if (!Engine::exists()) return true;
    const Engine& engine = Engine::current();
    if (engine.sceneChangePending()) {
        spdlog::info("press {}: the scene is being left; ignored", gameObject().name);
        return false;
    }
    if (clickFrame_ == engine.frameCount()) return false;
    clickFrame_ = engine.frameCount();
    return true;
}

// A size of 40 may shrink to 28. For 28 the share gives 19.6, rounded to 20, and the readable
// minimum lifts it to 22. A label of size 18 stays at 18, because the outer min never lets the
// result exceed fontSize.
int Label::smallestFontSize() const {
    const int shrunk = int(std::lround(float(fontSize) * kSmallestShare));
    return std::min(fontSize, std::max(shrunk, kSmallestReadableSize));
}

void Slider::setValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Compared after clamping, so dragging on past an end of the slider does not run the handlers
    // again.
    if (v == value) return;
    value = v;
    invokeAll(onValueChanged);
}

void Slider::setValueWithoutNotify(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
}

// The text is repaired and cut here as well as in TextEditing, since queueText() can be called by
// others with any text. The handlers run even when the text has not changed.
void TextEntry::setText(std::string t) {
    // The limit counts characters, so a name is never cut in the middle of one.
    t = repairUtf8(t);
    if (characterLimit > 0) t = std::string(utf8Prefix(t, std::size_t(characterLimit)));
    text = std::move(t);
    invokeAll(onEndEdit);
}

// ---- UIModel ----

void UIModel::queuePress(std::string objectName) {
    queue_.push_back({Event::Kind::Press, std::move(objectName)});
}
void UIModel::queueRelease(std::string objectName) {
    queue_.push_back({Event::Kind::Release, std::move(objectName)});
}
void UIModel::queueSlider(std::string objectName, float value) {
    queue_.push_back({Event::Kind::Slider, std::move(objectName), value});
}
void UIModel::queueText(std::string objectName, std::string text) {
    Event e{Event::Kind::Text, std::move(objectName)};
    e.text = std::move(text);
    queue_.push_back(std::move(e));
}
void UIModel::queuePointer(int id, int phase, Vec2 canvasPos, bool mouse) {
    Event e{Event::Kind::Pointer};
    e.id = id;
    e.phase = phase;
    e.pos = canvasPos;
    e.mouse = mouse;
    queue_.push_back(std::move(e));
}

namespace {
// Returns the first match in scene order, so of several shown objects with the same name the
// earliest made one answers. An object of that name without an enabled T is passed over and the
// search goes on.
template <class T>
T* findElement(const std::string& name) {
    Scene* s = Engine::exists() ? Engine::current().scene() : nullptr;
    if (!s) return nullptr;
    for (auto& o : s->objects())
        if (!o->removed() && o->activeInHierarchy() && o->name == name)
            if (auto* t = o->getComponent<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}
}  // namespace

bool UIModel::pressBack() {
    Scene* s = Engine::exists() ? Engine::current().scene() : nullptr;
    if (!s) return false;
    if (textEditing_.active()) {
        textEditing_.cancel();
        return true;
    }
    // The element drawn last is on top: the scene draws in the order its objects were made.
    Button* topClose = nullptr;
    Button* topScreenBack = nullptr;
    ScreenBack* fallback = nullptr;
    // The two buttons are overwritten on each match, which leaves the topmost, while the fallback
    // keeps the first one found.
    for (const auto& o : s->objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) {
            if (b->back == BackRole::Panel) topClose = b;
            if (b->back == BackRole::Screen) topScreenBack = b;
        }
        if (auto* f = o->getComponent<ScreenBack>(); f && f->isActiveAndEnabled() && !fallback)
            fallback = f;
    }
    if (Button* b = topClose ? topClose : topScreenBack) {
        if (b->interactable) click(*b);
        return true;
    }
    if (!fallback) return false;
    invokeAll(fallback->onBack);
    return true;
}

// The name is set before the handlers run, so they can already read it through pressedName(). Down
// and up follow at once, which runs onDown, onUp and then onClick, the last still subject to the
// one click a frame.
void UIModel::click(Button& button) {
    if (!button.interactable) return;
    pressedName_ = button.gameObject().name;
    button.pointerDown();
    button.pointerUp(true);
}

void UIModel::sceneChanged() {
    clearPressed();
    focus_.reset();
}

// The back control and the focus go before the queue is taken, so what they queue is still handled
// in this call.
void UIModel::dispatch() {
    Engine& engine = Engine::current();
    if (!backControl_.empty() && engine.input().wentDown(backControl_)) pressBack();
    if (Scene* s = engine.scene()) focus_.update(*s, engine.realDeltaTime());
    if (queue_.empty()) return;
    std::vector<Event> events;
    // Handlers may queue further events while the loop runs. Those land in the emptied queue_ and
    // wait for the next dispatch, so the vector being walked never grows and a handler that queues
    // itself again cannot loop forever.
    events.swap(queue_);
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Press:
                if (auto* b = findElement<Button>(e.name)) {
                    if (!b->interactable) {
                        spdlog::info("press {}: the button is switched off", e.name);
                        break;
                    }
                    pressedName_ = e.name;
                    // A button with hold handlers stays down until its release.
                    b->pointerDown();
                    if (b->onDown.empty() && b->onUp.empty()) b->pointerUp(true);
                } else {
                    spdlog::warn("press {}: no shown button of that name", e.name);
                }
                break;
            case Event::Kind::Release:
                // A release by name has no position and counts as inside, so it also clicks. On a
                // button that is not held, pointerUp() returns at once.
                if (auto* b = findElement<Button>(e.name)) b->pointerUp(true);
                break;
            case Event::Kind::Slider:
                if (auto* sl = findElement<Slider>(e.name)) {
                    // Noted even when the slider is switched off; only the change of value depends
                    // on interactable.
                    pressedName_ = e.name;
                    if (sl->interactable) sl->setValue(e.value);
                } else {
                    spdlog::warn("slider {}: no shown slider of that name", e.name);
                }
                break;
            case Event::Kind::Text:
                if (auto* t = findElement<TextEntry>(e.name)) {
                    pressedName_ = e.name;
                    t->setText(e.text);
                } else {
                    spdlog::warn("text {}: no shown text entry of that name", e.name);
                }
                break;
            case Event::Kind::Pointer:
                pointer(e);
                break;
        }
    }
}

// A down event picks the topmost element and ties it to the pointer's id. Moves and the release
// then go to that element, even when the pointer has left it, which keeps a drag on a slider or
// joystick going outside its rectangle.
void UIModel::pointer(const Event& e) {
    Scene* s = Engine::exists() ? Engine::current().scene() : nullptr;
    if (!s) return;
    if (e.phase == 0) {
        // The element drawn last (created last) is on top.
        UIElement* hit = nullptr;
        Ref<Component> hitRef;
        auto hitTest = [&] {
            hit = nullptr;
            hitRef = {};
            for (auto& o : s->objects()) {
                if (o->removed() || !o->activeInHierarchy()) continue;
                for (auto& c : o->components()) {
                    auto* el = dynamic_cast<UIElement*>(c.get());
                    if (!el || !el->raycastTarget || !el->isActiveAndEnabled()) continue;
                    if (el->canvasRect().contains(e.pos)) {
                        hit = el;
                        hitRef = Ref<Component>(c);
                    }
                }
            }
        };
        hitTest();
        // A cast of nullptr gives nullptr, so a press that hits nothing counts as no menu element,
        // and a mouse press there switches to touch as well.
        bool menuElement = dynamic_cast<Button*>(hit) || dynamic_cast<Slider*>(hit) ||
                           dynamic_cast<TextEntry*>(hit);
        Input& input = Engine::current().input();
        if ((!e.mouse || !menuElement) && input.lastDevice() != Input::Device::Touch) {
            // The touch brings the on-screen controls back: it lands on them at once.
            input.noteDevice(Input::Device::Touch);
            hitTest();
        }
        if (!hit) return;
        pressedName_ = hit->gameObject().name;
        // The capture keeps a Ref, not the plain pointer, because the element may be gone by the
        // time of the next move or release.
        captures_.push_back({e.id, hitRef});
        if (auto* b = dynamic_cast<Button*>(hit)) b->pointerDown();
        if (auto* img = dynamic_cast<Image*>(hit); img && img->onPointerDown)
            img->onPointerDown(e.pos);
        if (auto* sl = dynamic_cast<Slider*>(hit); sl && sl->interactable) {
            auto r = sl->canvasRect();
            // With the rect starting at 100 and 200 wide, a press at 150 sets (150 - 100) / 200 =
            // 0.25. The max avoids dividing by a zero width, and setValue() clamps positions
            // beyond the ends.
            sl->setValue((e.pos.x - r.x) / std::max(r.w, 1.0f));
        }
        return;
    }
    for (auto it = captures_.begin(); it != captures_.end(); ++it) {
        if (it->id != e.id) continue;
        Component* c = it->element.get();
        if (c) {
            // The cast needs no check: only elements that the hit test found to be UIElements are
            // ever captured.
            auto* el = static_cast<UIElement*>(c);
            if (auto* img = dynamic_cast<Image*>(c)) {
                if (e.phase == 1 && img->onPointerDrag) img->onPointerDrag(e.pos);
                if (e.phase == 2 && img->onPointerUp) img->onPointerUp(e.pos);
            }
            if (auto* sl = dynamic_cast<Slider*>(c); sl && sl->interactable) {
                auto r = sl->canvasRect();
                sl->setValue((e.pos.x - r.x) / std::max(r.w, 1.0f));
            }
            if (auto* b = dynamic_cast<Button*>(c); b && e.phase == 2)
                b->pointerUp(el->canvasRect().contains(e.pos));
        }
        // Done even when the element is gone, so that its id does not linger and catch the events
        // of a later press. Erasing invalidates the iterator, so the loop must be left right
        // after.
        if (e.phase == 2) captures_.erase(it);
        return;
    }
}

}  // namespace eb
