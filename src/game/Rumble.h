#pragma once

#include <string>

namespace eb {

// Shakes the gamepad in the player's hands for what the warrior just felt: "hit" (a strike, a
// shot, a trap), "bossStrike" (a boss's own blow) or "death". How hard and how long is
// content's (content/controls.json "rumble"); an unknown name shakes nothing.
void rumbleFor(const std::string& what);

}  // namespace eb
