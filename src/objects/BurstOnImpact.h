#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// A bursting object (a powder barrel): whatever moves it, it bursts where it lands on ground
// or where it meets the warrior, and is gone. Its tag ("Obstacle", or "BAttackObj" for what a
// boss drops) does the hurting. An object that passes through the warrior and bursts only on
// the ground (`burstOnWarrior` off) hurts once on its way down.
class BurstOnImpact : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr Vec2 kGroundBurst{0.0f, -0.5f};  // burst offset on ground, units
    static constexpr Vec2 kPlayerBurst{0.0f, -1.5f};  // burst offset on the warrior, units

    ObjRef destroyEffect;        // burst effect template
    bool burstOnWarrior = true;  // also bursts where it meets the warrior

    void onTriggerEnter(BoxCollider2D& other) override;

private:
    void burst(Vec2 offset);
};

}  // namespace eb
