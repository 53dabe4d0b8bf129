#pragma once

#include <functional>

namespace eb {

class GameObject;

// How enemies, traps and doors see the warrior without knowing its class: the warrior fills
// the link when it wakes, and until then the object tagged "Player" stands in.
namespace WarriorLink {

// What the warrior answers (each reads its registration slot, so a removed warrior reads as none).
struct Answers {
    GameObject* (*object)() = nullptr;  // the registered warrior's object
    bool (*dead)() = nullptr;           // Player.instance.isDie
    int (*keys)() = nullptr;            // keys picked up in this level (isGKeyCount)
};
void connect(Answers answers);

// The registered warrior, else the first shown object tagged "Player", or nullptr.
GameObject* find();
// Horizontal scale of the warrior (its facing and size), 0 when there is none.
float scaleX(const GameObject* warrior);
// Whether the warrior is dead (a test's own check first); false while there is no warrior.
bool isDead();
// Keys the registered warrior holds; 0 while there is none.
int keyCount();
void setDeathCheck(std::function<bool()> check);

}  // namespace WarriorLink

}  // namespace eb
