/*
 * Turns a page number into a sliding panel position and keeps the buttons, label and visible page
 * in step with it. The two Lerp methods and the timer in update() change the number through
 * turnBy(); update() then moves the panel toward it, one step a frame.
 */
#include "objects/PageSlider.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/UI.h"

namespace eb {

void PageSlider::start() {
    showPages();
}

void PageSlider::update() {
    if (turnSeconds > 0.0f && !turnedByPlayer_ && mCount_ < float(kLastPage)) {
        shownFor_ += Time::deltaTime();
        // No wrap-around: the test above ends the automatic turning at the last page.
        if (shownFor_ >= turnSeconds) turnBy(1.0f);
    }
    int page = static_cast<int>(mCount_);
    if (float(page) != mCount_ || page < 0 || page > kLastPage) return;
    // Later pages lie to the right, so the panel moves left: page 2 gives x = -1150 * 2 = -2300.
    Vec2 target{-kPageWidth * float(page), 0.0f};
    // An interface panel keeps its place in its element; a world object in its transform.
    if (auto* element = getComponent<UIElement>())
        element->position = Vec2::moveTowards(element->position, target, kStep);
    else
        transform().setLocalPosition(Vec2::moveTowards(transform().localPosition(), target, kStep));
    showPages();
}

void PageSlider::LerpLeft() {
    // Set even on page 0, where no turn follows, so that press also ends the automatic turning.
    turnedByPlayer_ = true;
    if (mCount_ > 0.0f) turnBy(-1.0f);
}

void PageSlider::LerpRight() {
    turnedByPlayer_ = true;
    if (mCount_ < float(kLastPage)) turnBy(1.0f);
}

void PageSlider::turnBy(float pages) {
    mCount_ += pages;
    shownFor_ = 0.0f;
    showPages();
}

void PageSlider::showPages() {
    const int page = static_cast<int>(mCount_);
    if (previousButton) previousButton->interactable = page > 0;
    if (nextButton) nextButton->interactable = page < kLastPage;
    if (pageLabel) pageLabel->text = fmt::format("{} / {}", page + 1, kLastPage + 1);
    auto* element = getComponent<UIElement>();
    if (!element) return;
    // The page whose place is nearest the middle while the panel slides past.
    const long nearest = std::lround(-element->position.x / kPageWidth);
    // Only children with a UIElement are counted as pages. On the way to page 1, x = -560 still
    // rounds to child 0 and x = -600 to child 1.
    long i = 0;
    for (GameObject* child : gameObject().children())
        if (child->getComponent<UIElement>()) child->setActive(i++ == nearest);
}

void PageSlider::describe(ComponentRegistry& r) {
    r.add<PageSlider>("PageSlider")
        .field("turnSeconds", &PageSlider::turnSeconds)
        .field("previousButton", &PageSlider::previousButton)
        .field("nextButton", &PageSlider::nextButton)
        .field("pageLabel", &PageSlider::pageLabel)
        .method("LerpLeft", &PageSlider::LerpLeft)
        .method("LerpRight", &PageSlider::LerpRight);
}

}  // namespace eb
