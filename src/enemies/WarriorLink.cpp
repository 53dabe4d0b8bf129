/*
 * Answers where the warrior is and whether it is dead from Player::instance, with a tag search and
 * a replaceable check as alternatives.
 */
#include "enemies/WarriorLink.h"

#include "platform/Engine.h"
#include "player/Player.h"

namespace eb::WarriorLink {

namespace {
std::function<bool()>& deathCheck() {
    static std::function<bool()> check;
    return check;
}
}  // namespace

GameObject* find() {
    if (Player::instance) return &Player::instance->gameObject();
    return findWithTag("Player");
}

float scaleX(const GameObject* warrior) {
    return warrior ? warrior->transform().localScale().x : 0.0f;
}

bool isDead() {
    auto& check = deathCheck();
    if (check) return check();
    return Player::instance && Player::instance->isDie;
}

// Passing an empty function brings back the answer from Player::instance.
void setDeathCheck(std::function<bool()> check) {
    deathCheck() = std::move(check);
}

}  // namespace eb::WarriorLink
