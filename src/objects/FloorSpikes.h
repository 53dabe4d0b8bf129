#pragma once

#include "objects/AnimatedTrap.h"

namespace eb {

class ComponentRegistry;

// Floor spikes: they sink ("Obs_1_Down") and rise ("Obs_1_Up") every two seconds.
class FloorSpikes : public AnimatedTrap {
public:
    static void describe(ComponentRegistry& r);

    static constexpr float kPeriod = 2.0f;  // seconds between switches
    FloorSpikes() : AnimatedTrap(kPeriod, "Obs_1_Down", "Obs_1_Up") {}
};

}  // namespace eb
