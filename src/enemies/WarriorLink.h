#pragma once

#include <functional>

namespace eb {

class GameObject;

// How enemies see the warrior: the object tagged "Player", its facing, and whether it is dead
// (Player::instance->isDie, unless a test stands in its own check).
namespace WarriorLink {

// The first shown object tagged "Player", or nullptr.
GameObject* find();
// Horizontal scale of the warrior (its facing and size), 0 when there is none.
float scaleX(const GameObject* warrior);
// Player::instance->isDie; false while there is no warrior.
bool isDead();
void setDeathCheck(std::function<bool()> check);

}  // namespace WarriorLink

}  // namespace eb
