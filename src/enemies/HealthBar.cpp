/*
 * Scales a bar horizontally to the given fraction, which is used without clamping.
 */
#include "enemies/HealthBar.h"

#include "platform/Object.h"

namespace eb {

void showHealthFraction(GameObject* bar, float fraction) {
    if (!bar) return;
    Vec2 s = bar->transform().localScale();
    bar->transform().setLocalScale({fraction, s.y});
}

}  // namespace eb
