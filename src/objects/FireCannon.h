#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class Animator;
class ComponentRegistry;

// A fire cannon. Every `volleySeconds` (the template's: three) it opens its jaws ("fireOpen" for a
// second) and shoots one fire ball in each of its enabled directions, in the order up, left, right,
// down: each starts 0.7 units out from the cannon's centre and gets an impulse of 8 that way.
class FireCannon : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kOpenSeconds = 1.0;  // the jaws stay open this long
    static constexpr float kMuzzle = 0.7f;       // units from the centre
    static constexpr float kImpulse = 8.0f;

    ObjRef fireBall;  // fire ball template, with a rigid body
    bool forwardUp = false, forwardLeft = false, forwardRight = false, forwardDown = false;
    float volleySeconds = 3.0f;  // between volleys, and before the first

    void awake() override;
    void update() override;

private:
    void shoot(Vec2 direction);
    Routine openJawsForASecond();

    Animator* anim = nullptr;
    float leftTime = 0.0f;  // seconds to the next volley
};

}  // namespace eb
