#pragma once

#include <cmath>

#include "content/LevelCheckGeometry.h"
#include "game/Movement.h"
#include "player/Player.h"

// The warrior's rules of motion as the level checker counts them, in fixed physics steps. The
// envelope measured with Box2D is eb::warriorMoves() (content/LevelCheck.h).
namespace eb::levelcheck {

constexpr double kJumpRateSeconds = 0.35;  // between two accepted jump presses
constexpr double kDashRateSeconds = 0.5;   // from one dash start to the next
// A press is taken once the clock is past the rate: the first step strictly after it.
inline const int kJumpRateSteps = int(std::floor(kJumpRateSeconds / kStep + 1e-9)) + 1;
inline const int kDashRateSteps = int(std::floor(kDashRateSeconds / kStep + 1e-9)) + 1;
// Timed routines end on a frame boundary, so a dash and a wall jump may run one step longer
// than counted here; the search takes the shorter length.
inline int dashSteps() {
    return int(std::floor(warriorMovement().dashSeconds / kStep + 1e-9));
}
inline const int kLiftSteps = int(std::floor(Player::kWallJumpSeconds / kStep + 1e-9)) - 1;

}  // namespace eb::levelcheck
