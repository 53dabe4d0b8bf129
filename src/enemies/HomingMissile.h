#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;

// The ranged enemy's shot: a bolt that flies straight at the warrior wherever it goes, bursting
// a quarter second after it touches the warrior, or after five seconds of flight if it never
// does. The warrior's strikes pass through it. What a touch costs the warrior is decided by its
// template's collision tag.
class HomingMissile : public Component {
public:
    static void describe(ComponentRegistry& r);

    ObjRef effect_02;  // burst effect template

    static constexpr float kSpeed = 4.0f;          // units per second
    static constexpr double kLifetime = 5.0;       // seconds from the first frame to the burst
    static constexpr double kBurstSeconds = 0.25;  // from the touch (or the lifetime) to removal

    bool bursting() const { return bursting_; }

    void start() override;
    void update() override;
    void onTriggerEnter(BoxCollider2D& other) override;

private:
    Routine burstWhenSpent();
    Routine burstAfterDelay();
    void startBurst();

    bool bursting_ = false;  // a burst is under way
    ObjRef warrior_;
};

}  // namespace eb
