#pragma once

#include "platform/Object.h"

namespace eb {

// The page slider of a three-page panel: its previous and next buttons choose a page, and
// every frame the panel (its interface position, or its local position when it is a world
// object) slides toward that page's place by a fixed step.
class PageSlider : public Component {
public:
    static constexpr float kPageWidth = 1150.0f;  // canvas units between two pages
    static constexpr float kStep = 40.0f;         // canvas units per frame, not per second
    static constexpr int kLastPage = 2;

    void update() override;
    void LerpLeft();   // previous page, down to page 0
    void LerpRight();  // next page, up to page 2

    float page() const { return mCount_; }

private:
    float mCount_ = 0.0f;  // current page: 0, 1 or 2
};

}  // namespace eb
