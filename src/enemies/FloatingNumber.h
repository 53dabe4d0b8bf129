#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;
class WorldLabel;

// A floating number (damage, gold): from its first frame it rises at 2 units per second,
// waits a quarter second, fades out over one second and is removed two seconds after it
// appeared. It owns nothing and outlives whatever created it.
class FloatingNumber : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kFadeDelay = 0.25;    // seconds before the fade starts
    static constexpr float kFadeDuration = 1.0f;  // seconds from opaque to transparent
    static constexpr float kRiseSpeed = 2.0f;     // units per second, upward
    static constexpr double kLifetime = 2.0;      // seconds from the first frame to removal

    void start() override;
    void update() override;

private:
    Routine fadeAfterDelay();
    Routine fade();
    WorldLabel* label() const;

    bool removalRequested_ = false;
};

}  // namespace eb
