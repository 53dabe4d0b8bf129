#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bosses/ArenaWalls.h"
#include "bosses/BossVariant.h"
#include "enemies/DamageStep.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "state/Progression.h"

namespace eb {

class Animator;
class AudioSource;
class ComponentRegistry;
class EnemyHitReceiver;
class Rigidbody2D;
namespace test {
struct BossAccess;
}

// A boss of a boss fight: one large opponent that walks toward the warrior along its own
// height, strikes when the warrior comes within reach, casts its special skills on a timer
// while the warrior keeps away, calls in enemies, takes damage against a flat defence and,
// when its health is gone, sets `isFinish`, bursts into pieces and is removed. However hard it
// is knocked back, its body stays inside the walls of its arena.
//
// The three bosses are this one class. What sets them apart is their variant record in content
// (content/bosses.json, read through "fieldsFrom"): how long the bar and name wait before
// hiding when the warrior dies, whether turning waits for the strike to end, how the strike
// delay is counted, the slash timing, whether the skill timer restarts when a skill ends, and
// the skill cycle with what each skill leaves behind. Each variant registers in its own slot of
// `instance`.
class Boss : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr std::size_t kSlots = std::size_t(kBossCount);
    // One slot per boss of the game; the fight controller reads the slot of its boss.
    static inline std::array<Ref<Boss>, kSlots> instance;

    // ---- rules shared by every boss ----
    static constexpr float kReach = 6.0f;        // units: a probe hit closer than
                                                 // this puts the warrior in reach
    static constexpr float kProbeLength = 5.0f;  // units, each ray
    static constexpr float kProbeHeights[3] = {1.0f, -1.5f, -4.0f};  // units above the position
    static constexpr float kWalkSpeed = 5.0f;                        // units per second
    static constexpr float kStrikeRate = 3.0f;                       // seconds between strikes
    static constexpr float kWaitInReach = 0.25f;           // seconds in reach before a strike
    static constexpr float kSkillEvery = 5.0f;             // seconds on the skill timer
    static constexpr float kSkillTimerAfterStrike = 3.0f;  // so a skill waits 2 s after one
    static constexpr double kStrikeSeconds = 0.85;         // "B_Attack_01" held
    static constexpr double kStrikeHitFrom = 0.35;         // strike hit box shown ...
    static constexpr double kStrikeHitTo = 0.45;           // ... and hidden
    static constexpr float kHitImpulse = 5.0f;             // knock-back of every hit
    static constexpr float kSkillHitImpulse = 10.0f;       // added by a warrior's skill
    static constexpr double kFlashSeconds = 0.05;          // white flash, hit recovery
    static constexpr double kKnockBackSeconds = 0.25;      // then the body stops
    static constexpr double kBurstDelay = 0.25;            // death to the burst
    static constexpr double kRemoveAfterBurst = 0.1;       // burst to removal
    static constexpr float kDeathHealth = 0.0f;            // dies at this health or less
    static constexpr Vec2 kNumberOffset{-0.25f, 1.0f};     // floating number, units
    static constexpr int kStatsRow = 0;  // every boss reads the first row of the boss table

    void start() override;
    void update() override;
    void fixedUpdate() override;

    EnemyHitReceiver* receiver() const;
    // The content this boss's fight needs and lacks: the names of empty fields (hit boxes and
    // templates its skill cycle names, the strike's parts, bar, name and burst). Logged at start.
    std::vector<std::string> missingContent();
    // The boss of slot `slot`, or null while none is registered there.
    static Boss* inSlot(int slot);
    float facing() const;

    // ---- read-only views, for the fight, the bots and tests ----
    int slotNumber() const { return slot; }
    bool finished() const { return isFinish; }
    const DamageState& damageState() const { return damage; }
    float walkHeight() const { return posY; }
    GameObject* nameLabel() const { return bName.get(); }
    GameObject* healthBarObject() const { return healthBar.get(); }
    GameObject* hitFlash() const { return sWhite.get(); }
    GameObject* slashHitBox() const { return sliceHit.get(); }
    GameObject* skullSpawnPoint() const { return skullPoint.get(); }
    GameObject* deathEffect() const { return bDieEffect.get(); }
    GameObject* burstObject() const { return bExpAllObject.get(); }
    const std::vector<BossSkill>& skills() const { return skillCycle; }
    bool warriorInReach() const { return inReach; }
    bool strikeRunning() const { return striking; }
    bool skillRunning() const { return casting; }
    int skillsStarted() const { return skillsCast; }
    const std::string& lastSkillStarted() const { return lastSkill; }

private:
    // The boss tests hold a boss still or hurry a skill or a kill along through this.
    friend struct test::BossAccess;

    // ---- variant record (content/bosses.json) ----
    int slot = 0;                       // index in instance; the boss's number
    double nameBarDelay = 0.1;          // seconds from the warrior's death to hiding bar and name
    bool turnWhileStriking = false;     // turns to the warrior even during a strike
    bool strikeAtChecks = false;        // strikes only at checks every kWaitInReach in reach
    double sliceFrom = 0.25;            // seconds into a strike: slash shown ...
    double sliceTo = 0.55;              // ... and hidden
    bool skillTimerFromEnd = false;     // the skill timer restarts when a skill ends
    std::vector<BossSkill> skillCycle;  // cast in this order, over and over

    // ---- content: children of the boss, unless a template ----
    ObjRef bName;      // name label; kept unmirrored when the boss turns
    ObjRef healthBar;  // horizontal scale shows the health left
    ObjRef sWhite;     // white overlay of a hit
    std::vector<std::string> layerMask{"Player"};        // layers the reach probe sees
    ObjRef attackFloatTextWhite, attackFloatTextYellow;  // number templates
    ObjRef _bACollider;                                  // strike hit box ("BAttack")
    ObjRef slice, sliceHit;                              // the strike's slash and its hit box
    ObjRef spawnClone;  // template: the enemy that skill 02 calls in
    ObjRef skill02Hit, skill02ParticleClone;
    ObjRef skill03Hit, skill03Effect, skill03EffectParticle, skill03Sword;
    ObjRef skill04Hit, skill04SkullClone;
    ObjRef skullPoint;       // where the skulls of skill 04 appear
    ObjRef bDieEffect;       // shown the moment health is gone
    ObjRef bExpAllObject;    // the burst into pieces (BossBurst), shown a little later
    std::string attackClip;  // strike sound
    std::string skillClip;   // skill and death sound
    float posY = 0.0f;       // the height the boss walks at
    bool isFinish = false;   // health gone: the fight is won

    // ---- run-time state ----
    DamageState damage;          // health, bar fraction and the death flag
    bool inReach = false;        // the reach probe found the warrior this frame
    float timeInReach = 0.0f;    // seconds in reach toward the next strike
    float strikeReadyAt = 0.0f;  // game-clock time before which no strike starts
    bool striking = false;       // a strike is running
    bool casting = false;        // a special skill is running
    bool recovering = false;     // hit recovery (the white flash)
    float skillTimer = 0.0f;     // seconds toward the next special skill
    std::size_t nextSkill = 0;   // index in skillCycle of the next skill
    int skillsCast = 0;          // skills started in this fight
    std::string lastSkill;       // name of the skill started last

    void findWarrior();
    void probeReach();
    void takeDamage();
    void die();
    void startStrike();
    void startSkill();
    void turnAndWalk();
    void faceTo(float direction);
    // Holds the body inside the arena's walls: back inside when it stands past a face, and its
    // velocity cut so that the coming physics step ends at the face at the farthest.
    void keepInArena();
    void makeDrops(const BossDrop& drop);
    void setDropFields(GameObject& copy, const nlohmann::json& fields);
    void play(const std::string& clip);
    void animBool(const char* name, bool value);
    ObjRef* objectField(std::string_view name);

    Routine hideNameBarAfterDelay();
    Routine strikeTimeline();
    Routine slashTimeline();
    Routine castSkill(BossSkill skill);
    Routine recoverFromHit();
    Routine stopKnockBack();
    Routine burstAfterDeath();

    Animator* animator_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    AudioSource* audio_ = nullptr;
    std::uint32_t mask_ = 0;
    ObjRef warrior_;
    ArenaWalls walls_;         // the inner faces of the arena's walls, found at start
    float bodyHalfWidth_ = 0;  // units, half the width of the body's box
    float bodyOffsetX_ = 0;    // units, from the position to the box's middle (facing right)
    bool nameBarClosing_ = false;
};

}  // namespace eb
