#pragma once

#include "objects/AnimatedTrap.h"

namespace eb {

class ComponentRegistry;

// A hanging blade: it swings down ("Obs_2_Down") and up ("Obs_2_Up") every three seconds.
class SwingingBlade : public AnimatedTrap {
public:
    static void describe(ComponentRegistry& r);

    static constexpr float kPeriod = 3.0f;  // seconds between switches
    SwingingBlade() : AnimatedTrap(kPeriod, "Obs_2_Down", "Obs_2_Up") {}
};

}  // namespace eb
