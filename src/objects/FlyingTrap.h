#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;

// A flying trap. It waits hidden until its release zone shows it, then flies along its own
// horizontal axis at 10 units/s, through ground and walls alike. A tenth of a second after it
// first touches the warrior it bursts and is gone; its tag "Obstacle" does the hurting.
class FlyingTrap : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr float kSpeed = 10.0f;      // units per second
    static constexpr double kBurstDelay = 0.1;  // seconds from the touch to the burst

    bool isRight = false;  // flies right, else left
    ObjRef burstEffect;    // burst effect template

    void update() override;
    void onTriggerEnter(BoxCollider2D& other) override;

private:
    Routine burstAfterTouch();
    bool bursting_ = false;
};

}  // namespace eb
