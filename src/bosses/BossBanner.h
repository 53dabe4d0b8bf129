#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;

// The boss's name and health bar, floating above it. They belong to the boss and follow it,
// but the player must always be able to read them: every frame, once the camera has moved, the
// banner goes back to its place above the boss and is then pushed in just far enough for its
// box to lie whole inside the camera's view, so it neither leaves the screen when the camera
// zooms in after the win nor is cut at the arena's edges.
class BossBanner : public Component {
public:
    static void describe(ComponentRegistry& r);

    // The box that must stay in view, in world units around the banner's position: the bar
    // below, the name above. World labels keep their size whatever the scale, so the box does
    // not follow the boss's scale either.
    Vec2 boxCentre{0.0f, 0.5f};
    Vec2 boxHalfSize{2.5f, 0.75f};
    float screenMargin = 0.25f;  // units kept free between the box and the screen's edge

    void onEnable() override;

    // Puts the banner at its place above the boss, then inside the view. Public for tests.
    void place();

private:
    Routine FollowView();

    Vec2 home_{};  // local position above the boss, as the content placed it
    bool homeTaken_ = false;
};

}  // namespace eb
