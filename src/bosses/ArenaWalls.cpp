#include "bosses/ArenaWalls.h"

#include <algorithm>
#include <cmath>

#include "game/Tags.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace eb {

ArenaWalls ArenaWalls::around(const Scene& scene, Vec2 from, float bandBottom, float bandTop) {
    ArenaWalls walls;
    for (const auto& o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy() || o->tag != tags::kGround) continue;
        if (o->getComponentInParent<Rigidbody2D>()) continue;  // only what stands still
        const auto* box = o->getComponent<BoxCollider2D>();
        if (!box || box->isTrigger || !box->enabled()) continue;
        const Vec2 scale = o->transform().lossyScale();
        const Vec2 centre = o->transform().transformPoint(box->offset);
        const float halfW = 0.5f * box->size.x * std::fabs(scale.x);
        const float halfH = 0.5f * box->size.y * std::fabs(scale.y);
        // A wall is as tall as the body at least and stands beside it; floors lie under it and
        // platforms are thinner.
        if (2.0f * halfH < bandTop - bandBottom) continue;
        if (centre.y + halfH < bandBottom || centre.y - halfH > bandTop) continue;
        if (centre.x + halfW <= from.x) walls.left = std::max(walls.left, centre.x + halfW);
        if (centre.x - halfW >= from.x) walls.right = std::min(walls.right, centre.x - halfW);
    }
    return walls;
}

}  // namespace eb
