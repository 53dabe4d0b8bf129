#pragma once

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The page slider of a three-page panel: its previous and next buttons choose a page, and
// every frame the panel (its interface position, or its local position when it is a world
// object) slides toward that page's place by a fixed step.
//
// On the interface the panel's children are its pages, laid side by side one page width
// apart; only the page nearest the middle of the panel's place is shown, so a wide screen
// never shows the neighbours. The content may also have the pages turn by themselves every
// `turnSeconds` (a player on keys alone reads them all) until the player turns one, switch
// the buttons off at the first and last page, and tell the page in a label ("2 / 3").
class PageSlider : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr float kPageWidth = 1150.0f;  // canvas units between two pages
    static constexpr float kStep = 40.0f;         // canvas units per frame, not per second
    static constexpr int kLastPage = 2;

    float turnSeconds = 0.0f;  // 0: the pages turn only by the buttons
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    Ref<Label> pageLabel;

    void start() override;
    void update() override;
    void LerpLeft();   // previous page, down to page 0
    void LerpRight();  // next page, up to page 2

    float page() const { return mCount_; }

private:
    void showPages();
    void turnBy(float pages);

    float mCount_ = 0.0f;          // current page: 0, 1 or 2
    float shownFor_ = 0.0f;        // seconds on the current page
    bool turnedByPlayer_ = false;  // a button was pressed: the pages no longer turn by themselves
};

}  // namespace eb
