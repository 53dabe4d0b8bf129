#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"

namespace eb {

class AudioSource;
class SaveState;
class GameObject;
class EnemyHitReceiver;

// The three kinds of hit an enemy can take, as raised on its hit receiver.
struct PendingHits {
    bool strike = false;  // the warrior's strike ("PLAttack")
    bool pet = false;     // the pet's shot ("PTAttack")
    bool skill = false;   // the warrior's skill ("PLSAttack")
    bool any() const { return strike || pet || skill; }
};

// What the attackers bring, read from the save state at the moment of the hit.
struct AttackerValues {
    float playerDamage = 0.0f;
    float playerCritic = 0.0f;  // percent
    float petDamage = 0.0f;
    float petCritic = 0.0f;     // percent
    float atkSkillTemp = 0.0f;  // attack-potion bonus on strikes, 0 without a potion

    static AttackerValues fromSave(const SaveState& save);
};

enum class DefenceRule {
    Percent,  // ordinary enemies: the defence takes that percentage off the damage
    Flat,     // bosses: the defence is subtracted as an amount
};

// Multipliers of each hit kind, normal and critical.
inline constexpr float kStrikeMultiplier = 1.0f, kStrikeCriticalMultiplier = 2.0f;
inline constexpr float kPetMultiplier = 1.0f, kPetCriticalMultiplier = 2.0f;
inline constexpr float kSkillMultiplier = 3.0f, kSkillCriticalMultiplier = 6.0f;

// A uniform real number between 1 and 100; a hit is critical when it is below the critic value.
using CriticRoll = std::function<float()>;
// The game's own roll, from the seeded random service.
CriticRoll serviceCriticRoll();

// Damage before the kind's multiplier. The percentage is worked in single precision in the
// game's order, D + (D / -100) * d, so its roundings match: defence 100 gives 0, above 100 a
// negative value.
float reducedByDefence(float attack, float defence, DefenceRule rule);

struct HitResult {
    float damage = 0.0f;    // of the last kind handled
    bool critical = false;  // any kind rolled critical
};

// The damage of one frame's hits, handled in the fixed order strike, pet shot, skill: each
// rolls and overwrites the damage, so the last decides. `wholeNumbers` cuts it toward zero.
// `beforeStrikeRoll` runs just before the strike's roll (the blood sound).
HitResult computeHitDamage(PendingHits hits, const AttackerValues& attackers, float defence,
                           DefenceRule rule, bool wholeNumbers, const CriticRoll& roll,
                           const std::function<void()>& beforeStrikeRoll = {});

// The text of a floating number: "-57"; whole numbers never show a point, others up to 7
// significant digits.
std::string damageLabel(float damage, bool wholeNumbers);

// The health bookkeeping every enemy kind keeps.
struct DamageState {
    float attackDamageValue = 0.0f;  // damage of the hit being processed
    bool isCritic = false;
    float sHealthValue = 0.0f;  // maximum health
    float curHealth = 0.0f;
    float calHealth = 0.0f;  // health-bar fraction, never below 0
    bool dieStatus = false;  // dying has started

    void setMaxHealth(float health) {
        sHealthValue = health;
        curHealth = health;
    }
    // True once, at the first call that finds the health at or below `threshold`.
    bool startDying(float threshold);
};

// What one enemy kind brings to the damage step: its defence and rule, where its number
// appears, its number templates, health bar and blood sound.
struct DamageSetup {
    float defence = 0.0f;
    DefenceRule rule = DefenceRule::Percent;
    bool wholeNumbers = true;
    Vec2 textOffset{0.0f, 2.5f};       // units from the enemy's position
    float textRotation = 0.0f;         // degrees
    GameObject* whiteText = nullptr;   // template of a normal hit's number
    GameObject* yellowText = nullptr;  // template of a critical hit's number
    GameObject* healthBar = nullptr;
    AudioSource* audio = nullptr;  // plays `bloodClip` on a strike, if both are set
    std::string bloodClip;
    float volume = 1.0f;
};

// The damage step: consumes the raised flags of `receiver`, shows one floating number at
// `position` plus the offset, lowers the health and the bar. Returns false (and does nothing)
// when no flag was raised. Dying and the kind's reaction are left to the caller.
bool runDamageStep(EnemyHitReceiver& receiver, DamageState& state, const DamageSetup& setup,
                   const AttackerValues& attackers, Vec2 position, const CriticRoll& roll);

}  // namespace eb
