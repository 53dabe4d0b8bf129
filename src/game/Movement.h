#pragma once

#include <string>
#include <vector>

namespace eb {

// The warrior's movement numbers that the game, the level checker and the level tools share,
// read once from content/movement.json. A file that cannot be read leaves the numbers it lacks
// at 0 and says so in `errors` (logged when the game content is set up): the warrior then
// cannot move, which every level test notices.
struct WarriorMovement {
    float gravity = 0.0f;             // units per second squared, the world's downward pull
    float gravityScale = 0.0f;        // the warrior body's share of it in play
    float jumpVelocity = 0.0f;        // units per second, the first jump
    float doubleJumpVelocity = 0.0f;  // units per second, the air jump
    float runSpeed = 0.0f;            // units per second
    float dashSpeed = 0.0f;           // units per second
    double dashSeconds = 0.0;         // length of one dash
    std::vector<std::string> errors;

    // The pull on the warrior's body in play, units per second squared.
    float warriorGravity() const { return gravity * gravityScale; }
};

const WarriorMovement& warriorMovement();

}  // namespace eb
