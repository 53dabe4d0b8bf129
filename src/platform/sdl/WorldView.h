#pragma once

#include "platform/Math.h"

namespace eb {

// Where the camera looks: world units to screen pixels (origin top left, y down). The view
// is `halfHeight` × 2 units high and as wide as the screen's aspect.
struct WorldView {
    Vec2 centre{};            // world units
    float halfHeight = 5.0f;  // world units
    int width = 1280;         // pixels
    int height = 720;         // pixels

    float pixelsPerUnit() const { return halfHeight > 0 ? height / (2.0f * halfHeight) : 1.0f; }
    Vec2 toScreen(Vec2 world) const {
        float k = pixelsPerUnit();
        return {width * 0.5f + (world.x - centre.x) * k, height * 0.5f - (world.y - centre.y) * k};
    }
};

}  // namespace eb
