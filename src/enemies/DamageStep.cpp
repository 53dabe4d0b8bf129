/*
 * Turns the hit flags raised on a receiver into damage, a floating number and lowered health.
 * runDamageStep() copies and clears the flags, computeHitDamage() works out one result from them,
 * and that result picks the number's template and updates the DamageState. Death is not decided
 * here: the caller asks startDying() afterwards, once the health has been lowered.
 */
#include "enemies/DamageStep.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "enemies/EnemyHitReceiver.h"
#include "enemies/HealthBar.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "state/SaveState.h"

namespace eb {

namespace {
constexpr float kRollMin = 1.0f, kRollMax = 100.0f;

struct KindRule {
    float attack;
    float critic;
    float normal;
    float critical;
    bool potionBonus;
};
}  // namespace

AttackerValues AttackerValues::fromSave(const SaveState& save) {
    return {save.playerDamage, save.playerCritic, save.petDamage, save.petCritic,
            save.atkSkillTemp};
}

// The engine is looked up at each roll, not when the function object is made.
CriticRoll serviceCriticRoll() {
    return [] { return Engine::current().services().random.range(kRollMin, kRollMax); };
}

// With attack 50 and defence 20, Percent gives share -0.5, cut -10 and 40 left; Flat gives 30.
float reducedByDefence(float attack, float defence, DefenceRule rule) {
    if (rule == DefenceRule::Flat) return attack - defence;
    float share = attack / -100.0f;
    float cut = share * defence;
    return attack + cut;
}

// Attack 50, defence 20 percent, strike and skill in one frame, no critical: the strike gives 40,
// then the skill overwrites it with 40 * 3 = 120. The critical mark accumulates instead, so a
// critical strike still marks the skill's 120 as critical.
HitResult computeHitDamage(PendingHits hits, const AttackerValues& a, float defence,
                           DefenceRule rule, bool wholeNumbers, const CriticRoll& roll,
                           const std::function<void()>& beforeStrikeRoll) {
    const KindRule strike{a.playerDamage, a.playerCritic, kStrikeMultiplier,
                          kStrikeCriticalMultiplier, true};
    const KindRule pet{a.petDamage, a.petCritic, kPetMultiplier, kPetCriticalMultiplier, false};
    const KindRule skill{a.playerDamage, a.playerCritic, kSkillMultiplier, kSkillCriticalMultiplier,
                         false};
    HitResult result;
    auto handle = [&](const KindRule& k) {
        // The comparison is strict and rolls start at 1, so a critic value of 1 or less never
        // gives a critical hit.
        bool critical = roll() < k.critic;
        result.critical = result.critical || critical;
        float damage =
            reducedByDefence(k.attack, defence, rule) * (critical ? k.critical : k.normal);
        // Added after defence and multiplier, so neither changes the bonus: a critical 40 with a
        // bonus of 10 gives 90, not 100.
        if (k.potionBonus && a.atkSkillTemp > 0.0f) damage += a.atkSkillTemp;
        result.damage = wholeNumbers ? std::trunc(damage) : damage;
    };
    if (hits.strike) {
        if (beforeStrikeRoll) beforeStrikeRoll();
        handle(strike);
    }
    if (hits.pet) handle(pet);
    if (hits.skill) handle(skill);
    return result;
}

// The clamp keeps the value inside the range of long long, where the cast is defined; infinities
// and NaN have already returned.
std::string damageLabel(float damage, bool wholeNumbers) {
    if (!std::isfinite(damage)) return "-0";
    if (wholeNumbers)
        return fmt::format("-{}", static_cast<long long>(std::clamp(damage, -1e15f, 1e15f)));
    return fmt::format("-{:.7g}", damage);
}

// The latch makes later calls return false, so a caller can start its dying routine on true
// without a check of its own.
bool DamageState::startDying(float threshold) {
    if (dieStatus || curHealth > threshold) return false;
    dieStatus = true;
    return true;
}

bool runDamageStep(EnemyHitReceiver& receiver, DamageState& state, const DamageSetup& setup,
                   const AttackerValues& attackers, Vec2 position, const CriticRoll& roll) {
    PendingHits hits{receiver.isPlayerAttack, receiver.isPetAttack, receiver.isSkillAttack};
    if (!hits.any()) return false;
    // Cleared before the work, so that one contact is not charged again next frame.
    receiver.isPlayerAttack = receiver.isPetAttack = receiver.isSkillAttack = false;

    auto blood = [&] {
        if (setup.audio && !setup.bloodClip.empty())
            setup.audio->playOneShot(setup.bloodClip, setup.volume);
    };
    HitResult hit = computeHitDamage(hits, attackers, setup.defence, setup.rule, setup.wholeNumbers,
                                     roll, blood);
    state.attackDamageValue = hit.damage;
    state.isCritic = state.isCritic || hit.critical;

    // The template must be chosen before the mark is reset, or a critical hit would show the
    // normal number.
    GameObject* number = state.isCritic ? setup.yellowText : setup.whiteText;
    state.isCritic = false;
    if (number) {
        GameObject& copy = instantiate(*number, position + setup.textOffset, setup.textRotation);
        if (auto* label = copy.getComponentInChildren<WorldLabel>(true))
            label->text = damageLabel(state.attackDamageValue, setup.wholeNumbers);
    } else {
        spdlog::warn("damage step: no floating-number template set");
    }

    // Health itself may fall below zero; the bar's fraction is held at 0 and a zero maximum skips
    // the division. From 150 of 200, damage 60 leaves 90 and a fraction of 0.45.
    float health = state.curHealth - state.attackDamageValue;
    state.calHealth =
        state.sHealthValue != 0.0f ? std::max(health / state.sHealthValue, 0.0f) : 0.0f;
    state.curHealth = health;
    showHealthFraction(setup.healthBar, state.calHealth);
    return true;
}

}  // namespace eb
