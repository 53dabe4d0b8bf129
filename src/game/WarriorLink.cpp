/*
 * Passes questions about the warrior to the callbacks handed over by connect, with a fallback for
 * each empty one.
 */
#include "game/WarriorLink.h"

#include "game/Tags.h"
#include "platform/Engine.h"

namespace eb::WarriorLink {

namespace {
Answers warrior;

// A function-local static is built on first use, so setting a check works however early it
// happens.
std::function<bool()>& deathCheck() {
    static std::function<bool()> check;
    return check;
}
}  // namespace

void connect(Answers answers) {
    warrior = answers;
}

GameObject* find() {
    if (warrior.object)
        if (GameObject* o = warrior.object()) return o;
    // Also reached when the callback is set but returns null.
    return findWithTag(tags::kPlayer);
}

float scaleX(const GameObject* warrior) {
    return warrior ? warrior->transform().localScale().x : 0.0f;
}

bool isDead() {
    auto& check = deathCheck();
    // A set check decides alone, even when it says false.
    if (check) return check();
    return warrior.dead && warrior.dead();
}

int keyCount() {
    return warrior.keys ? warrior.keys() : 0;
}

void setDeathCheck(std::function<bool()> check) {
    deathCheck() = std::move(check);
}

}  // namespace eb::WarriorLink
