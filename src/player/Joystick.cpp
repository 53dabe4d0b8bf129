/*
 * Pointer callbacks on the background image, connected in awake, keep one input vector and the
 * knob up to date, and Horizontal reads that vector on demand. A press is handled as a first drag,
 * while a release and disabling share one reset.
 */
#include "player/Joystick.h"

#include <cmath>

#include "game/Controls.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace eb {

float Joystick::Vector3::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

void Joystick::awake() {
    bgImage = gameObject().getComponentRef<Image>();
    if (!gameObject().children().empty())
        joystickImg = gameObject().children().front()->getComponentRef<Image>();
    // An instance that is already set keeps its place.
    if (!instance) instance = gameObject().getComponentRef<Joystick>();
    if (!bgImage) return;
    bgImage->raycastTarget = true;
    bgImage->onPointerDown = [this](Vec2 p) { OnPointerDown(p); };
    bgImage->onPointerDrag = [this](Vec2 p) { OnDrag(p); };
    bgImage->onPointerUp = [this](Vec2 p) { OnPointerUp(p); };
}

void Joystick::onDisable() {
    // Clears a touch still held when the object is disabled, so the stick does not stay pushed.
    OnPointerUp({});
}

void Joystick::OnPointerDown(Vec2 canvasPoint) {
    OnDrag(canvasPoint);
}

void Joystick::OnDrag(Vec2 canvasPoint) {
    if (!bgImage) return;
    touched_ = true;
    UIElement::Rect r = bgImage->canvasRect();
    Vec2 pivotPoint{r.x + r.w * bgImage->pivot.x, r.y + r.h * bgImage->pivot.y};
    pos = canvasPoint - pivotPoint;
    float x = r.w > 0 ? pos.x / r.w : 0.0f;
    float y = r.h > 0 ? pos.y / r.h : 0.0f;
    inputVector = {x, 0.0f, y};
    float length = inputVector.length();
    // On a background 200 wide and high, a touch 120 right of the pivot gives x = 0.6, which is
    // over the limit; k is then 1 / 4.8 and x becomes 0.125.
    if (length > kLimit) {
        float k = 1.0f / (length * kLimitDivisor);
        inputVector = {x * k, 0.0f, y * k};
    }
    setKnob({inputVector.x * r.w * kKnobTravel, inputVector.z});
}

void Joystick::OnPointerUp(Vec2) {
    touched_ = false;
    inputVector = {};
    setKnob({});
}

float Joystick::Horizontal() const {
    if (touched_) return inputVector.x;
    return Engine::exists() ? Engine::current().input().axis(controls::kHorizontal) : 0.0f;
}

void Joystick::setKnob(Vec2 anchored) {
    if (joystickImg) joystickImg->position = anchored;
}

void Joystick::describe(ComponentRegistry& r) {
    r.add<Joystick>("Joystick").field("pos", &Joystick::pos);
}

}  // namespace eb
