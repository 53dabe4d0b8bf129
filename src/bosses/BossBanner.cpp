#include "bosses/BossBanner.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Render.h"

namespace eb {

namespace {

// How far a box of half size `half` centred at `at` must move along one axis to lie inside
// [centre - room, centre + room]; a box larger than the view is centred in it.
float shiftInto(float at, float half, float centre, float room) {
    if (half >= room) return centre - at;
    return std::clamp(at, centre - room + half, centre + room - half) - at;
}

}  // namespace

void BossBanner::onEnable() {
    if (!homeTaken_) {
        home_ = transform().localPosition();
        homeTaken_ = true;
    }
    startRoutine(FollowView());
}

Routine BossBanner::FollowView() {
    // Routines run after the frame's updates, so the camera has already moved.
    for (;;) {
        place();
        co_await nextFrame();
    }
}

void BossBanner::place() {
    transform().setLocalPosition(home_);
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Vec2 view = cam->transform().position();
    const Vec2 box = transform().position() + boxCentre;
    const Vec2 shift{shiftInto(box.x, boxHalfSize.x, view.x, cam->halfWidth() - screenMargin),
                     shiftInto(box.y, boxHalfSize.y, view.y, cam->orthographicSize - screenMargin)};
    if (shift.x != 0.0f || shift.y != 0.0f) transform().setPosition(transform().position() + shift);
}

void BossBanner::describe(ComponentRegistry& r) {
    r.add<BossBanner>("BossBanner")
        .field("boxCentre", &BossBanner::boxCentre)
        .field("boxHalfSize", &BossBanner::boxHalfSize)
        .field("screenMargin", &BossBanner::screenMargin);
}

}  // namespace eb
