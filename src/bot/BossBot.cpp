/*
 * Plays a boss fight by queueing input: update picks the foe nearest in x, steers toward it, then
 * strikes, casts or drinks. steer and hold queue something only when the wanted state differs from
 * the last one sent, while press sends a down whose release waits in released_ for the next
 * update. onDisable lets go of whatever is still held, and update calls it too when there is
 * nothing to fight.
 */
#include "bot/BossBot.h"

#include <cmath>

#include "bosses/Boss.h"
#include "enemies/BossFightStatus.h"
#include "game/Tags.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "player/Player.h"
#include "state/SaveState.h"

namespace eb {

namespace {
const char* const kSkills[] = {"Skill1", "Skill2", "Skill3"};
}  // namespace

BossBot* BossBot::addToFight(Scene& scene) {
    return &scene.createObject("BossBot").addComponent<BossBot>();
}

void BossBot::steer(float axis) {
    if (axis == axis_) return;
    axis_ = axis;
    Engine::current().input().queueAxis("Horizontal", axis);
}

void BossBot::hold(const char* name, bool& held, bool down) {
    if (held == down) return;
    held = down;
    Engine::current().input().queueControl(name, down);
}

void BossBot::press(const char* name) {
    Engine::current().input().queueControl(name, true);
    // There is room for one pending release, so update presses nothing while this is set.
    released_ = name;
}

void BossBot::onDisable() {
    steer(0.0f);
    hold("Fire", fire_, false);
    if (released_) Engine::current().input().queueControl(released_, false);
    released_ = nullptr;
}

void BossBot::update() {
    if (released_) {
        Engine::current().input().queueControl(released_, false);
        released_ = nullptr;
    }
    Player* p = Player::instance.get();
    if (!p || p->isDie || BossFightStatus::finished()) {
        onDisable();
        return;
    }
    const Vec2 pos = p->transform().position();

    // The nearest foe: the boss of this fight or an enemy it called in.
    float bestDistance = INFINITY, towards = 0.0f, reach = kStrikeReach;
    auto consider = [&](const GameObject& foe, float foeReach) {
        Vec2 d = foe.transform().position() - pos;
        if (std::fabs(d.x) >= bestDistance) return;
        bestDistance = std::fabs(d.x);
        towards = d.x >= 0.0f ? 1.0f : -1.0f;
        // For the boss, 3 + 4.5 = 7.5 units up or down still count. Beyond that the reach is 0, so
        // the bot walks toward the foe without striking unless their x is equal.
        reach = std::fabs(d.y) <= kStrikeHeight + foeReach ? foeReach : 0.0f;
    };
    int bossNumber = SaveState::instance ? SaveState::instance->currentBossNumber : 0;
    Boss* boss = Boss::inSlot(bossNumber);
    if (boss && boss->finished()) boss = nullptr;
    if (boss) consider(boss->gameObject(), kBossStrikeReach);
    for (GameObject* e : currentScene().findAllWithTag(tags::kEnemy))
        if (e->activeInHierarchy()) consider(*e, kStrikeReach);
    // consider sets 1 or -1 even for a foe at the same x, so 0 means none was found.
    if (towards == 0.0f) {
        onDisable();
        return;
    }
    ++framesFighting;

    const bool inReach = bestDistance <= reach;
    const float facing = p->facingLeft ? -1.0f : 1.0f;
    // Close in, and turn to the foe when it stands behind.
    steer(!inReach || facing != towards ? towards : 0.0f);
    hold("Fire", fire_, inReach && facing == towards);

    const double now = Time::time();
    if (inReach && now >= skillAt_ && !released_) {
        press(kSkills[nextSkill_]);
        nextSkill_ = (nextSkill_ + 1) % int(std::size(kSkills));
        skillAt_ = now + kSkillEvery;
        ++skillsPressed;
    }
    // A skill pressed just above fills released_, so the potion then waits for a later frame. With
    // a maximum of 100 the bot drinks below 40.
    if (p->maxHealth > 0.0f && p->curHealth < kLowHealth * p->maxHealth && now >= potionAt_ &&
        !released_) {
        press("PotHp");
        potionAt_ = now + kPotionEvery;
        ++potionsPressed;
    }
}

}  // namespace eb
