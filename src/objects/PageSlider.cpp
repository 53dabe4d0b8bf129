#include "objects/PageSlider.h"

#include "platform/UI.h"

namespace eb {

void PageSlider::update() {
    int page = static_cast<int>(mCount_);
    if (float(page) != mCount_ || page < 0 || page > kLastPage) return;
    Vec2 target{-kPageWidth * float(page), 0.0f};
    // An interface panel keeps its place in its element; a world object in its transform.
    if (auto* element = getComponent<UIElement>())
        element->position = Vec2::moveTowards(element->position, target, kStep);
    else
        transform().setLocalPosition(Vec2::moveTowards(transform().localPosition(), target, kStep));
}

void PageSlider::LerpLeft() {
    if (mCount_ > 0.0f) mCount_ -= 1.0f;
}

void PageSlider::LerpRight() {
    if (mCount_ < float(kLastPage)) mCount_ += 1.0f;
}

}  // namespace eb
