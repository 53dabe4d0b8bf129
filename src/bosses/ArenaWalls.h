#pragma once

#include <limits>

#include "platform/Math.h"

namespace eb {

class Scene;

// The inner faces of a boss arena's walls, as the arena map built them: of the scene's solid,
// static "Ground" boxes, those at least as tall as the boss's body that reach into its height
// band (the map's walls, not its floor or its platforms), the nearest wholly on either side of
// a point. A side without such a wall stays open.
struct ArenaWalls {
    static constexpr float kOpen = std::numeric_limits<float>::infinity();

    float left = -kOpen;  // world x of the left wall's inner face
    float right = kOpen;  // world x of the right wall's inner face

    static ArenaWalls around(const Scene& scene, Vec2 from, float bandBottom, float bandTop);
};

}  // namespace eb
