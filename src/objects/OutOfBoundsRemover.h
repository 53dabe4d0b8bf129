#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;

// Removes a flying object (a fire ball, a released flying trap) once it has left the shown
// level's camera bounds by a margin, so that it flies on until something stops it or it is out
// of sight for good, and never vanishes in mid-air in front of the player. Where no level is
// shown (no camera bounds), and as a cap for one that never leaves, it goes after `maxSeconds`.
class OutOfBoundsRemover : public Component {
public:
    static void describe(ComponentRegistry& r);

    // The object the level builder gives every level: a switched-off box the size of the map.
    static constexpr const char* kBoundsName = "CameraBounds";

    float margin = 4.0f;       // units beyond the bounds before the object goes
    float maxSeconds = 30.0f;  // seconds at most; longer than crossing the widest level takes

    void start() override;
    void update() override;

private:
    Routine removeWhenSpent();

    bool hasBounds_ = false;
    Vec2 min_{}, max_{};  // the bounds grown by the margin, world units
};

}  // namespace eb
