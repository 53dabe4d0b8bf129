#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;
class Rigidbody2D;

// A skull that a boss calls up: it flies straight at the warrior at a speed of its own,
// turned toward it, and hangs still while the warrior is dead or once the fight is won. Any hit
// of the warrior or the pet knocks it away and it bursts a moment later. What touching it costs
// the warrior is decided by its template's collision tag.
class HomingSkull : public Component {
public:
    static void describe(ComponentRegistry& r);

    ObjRef dieExplosion;  // burst effect template

    static constexpr int kSpeedMin = 3;            // units per second, a whole number drawn ...
    static constexpr int kSpeedMax = 5;            // ... between these two
    static constexpr float kKnockImpulse = 10.0f;  // away from the warrior when struck
    static constexpr double kBurstSeconds = 0.25;  // from the hit to the burst

    float speed() const { return speed_; }
    bool bursting() const { return bursting_; }

    void start() override;
    void update() override;
    void onTriggerEnter(BoxCollider2D& other) override;

private:
    Routine knockAndBurst();

    float speed_ = float(kSpeedMin);  // units per second
    bool bursting_ = false;           // struck: knocked away, no longer chasing
    bool burst_ = false;              // the burst effect has been made
    Rigidbody2D* body_ = nullptr;
    ObjRef warrior_;
};

}  // namespace eb
