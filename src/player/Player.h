#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class Animator;
class AudioSource;
class BoxCollider2D;
class ComponentRegistry;
class Image;
class Label;
class Rigidbody2D;
class SkillBar;

// The warrior. It does all of its work in the physics step, one fixed list of steps: fall-out,
// death, level finish, the ground, wall and pet probes, keys, skills and potions, the hits it
// took, then jump, wall lift, wall slide, input and facing, attacks, dash and running. Jumps
// set the body's velocity; running, dashing and the combo lunge move the transform directly.
// The steps live in files by concern: movement (PlayerMovement.cpp), probes
// (PlayerProbes.cpp), attacks, skills and potions (PlayerAttack.cpp), and damage, death,
// revival, keys and the finish (PlayerDamage.cpp). Other components read and raise the flags of
// its shared section through `Player::instance`; the content sets the fields of its content
// sections and calls its UpperCamel handlers by name.
class Player : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<Player> instance;

    // ---- movement constants ----
    // The jumps, running and dashing speeds, the dash's length and the gravity scale in play
    // are content/movement.json's (game/Movement.h), shared with the level checker and tools.
    static constexpr int kMaxJumps = 2;              // jumps before ground or wall again
    static constexpr float kWallBoostStep = 0.1f;    // units of lift added per step
    static constexpr float kWallBoostMax = 1.0f;     // units of lift per step at most
    static constexpr double kWallJumpSeconds = 0.3;  // lift and suspended wall probe
    static constexpr float kWallSlideDrag = 10.0f;   // linear drag while sliding
    static constexpr float kAttackRunSpeed = 5.5f;   // units per second while attacking
    // The share of the warrior's gravity taken off a sideways slide on the ground each second
    // (a knock-back or the skill lunge): what a friction of 0.4 gives. The running itself
    // moves the transform and leaves the velocity alone.
    static constexpr float kGroundBrakeFriction = 0.4f;
    static constexpr float kGroundRayLength = 1.75f;  // units, straight down
    static constexpr float kWallRayLength = 0.75f;    // units, toward the facing side
    static constexpr float kGroundRayRight[3] = {-0.25f, 0.05f, 0.35f};  // x offsets, facing right
    static constexpr float kGroundRayLeft[3] = {-0.38f, -0.05f, 0.22f};  // x offsets, facing left
    static constexpr float kWallRayHeights[3] = {1.5f, 0.0f, -1.5f};     // y offsets
    static constexpr float kPetRayHeight = 1.0f;                         // units above the position
    static constexpr float kPetRayLength = 3.0f;  // units toward the facing side

    // ---- attack and skill constants ----
    static constexpr float kAirAttackRateFactor = 2.0f;  // an air attack waits twice as long
    static constexpr float kLungeSpeed = 3.0f;           // units per second during strikes 1, 3
    static constexpr double kStrikeHitSeconds = 0.01;    // the strike's hit box is shown
    static constexpr double kSlashSeconds = 0.25;        // slash and impact effects are shown
    static constexpr double kJumpAttackSeconds = 0.35;   // an air attack runs
    static constexpr double kSkillSeconds = 0.75;        // a skill runs
    static constexpr double kSkillHitSeconds = 0.1;      // a skill's hit box is shown
    static constexpr float kSkillImpulse = 5.0f;         // skill 1 on the ground, forward
    static constexpr float kHoldGravity = 1.0f;          // gravity scale during a skill hold
    static constexpr double kBuffSeconds = 1.5;          // potion halos are shown

    // ---- damage and death constants ----
    static constexpr double kBloodSeconds = 0.5;          // the red screen flash
    static constexpr float kTrapImpulse = 5.0f;           // trap knock-back, forward
    static constexpr float kDieImpulse = 2.0f;            // upward, when dying
    static constexpr float kDeadGravity = 1.0f;           // gravity scale while dead
    static constexpr double kDieFirstSeconds = 0.75;      // "pDie_01" before "pDie_02"
    static constexpr double kRestartMenuDelay = 1.0;      // after "pDie_02", seconds
    static constexpr double kDieClipGap = 0.5;            // between the two death sounds
    static constexpr std::int32_t kReviveCost = 300;      // gold
    static constexpr double kProtectionSeconds = 5.0;     // after a revival
    static constexpr Vec2 kFloatTextOffset{0.15f, 2.0f};  // red number, mirrored by facing

    // ---- shared with other components ----
    // What the warrior is doing, read by the camera, the pet, the bots, the finish door and the
    // enemies.
    bool isDie = false;
    bool isFinish = false;
    bool facingLeft = false;
    bool isGrounded = false;
    bool isWall = false;     // a wall is right in front
    float maxHealth = 0.0f;  // maximum health of this scene
    float curHealth = 0.0f;
    int keyCount = 0;             // keys picked up in this level
    bool skillsAllowed = false;   // not clinging to a wall: the skill bar and the camera shake ask
    bool petTargetAhead = false;  // the pet probe sees an enemy or a boss in front
    // The protection after a revival: enemy strikes and traps do not reach the warrior.
    bool revivalProtection = false;
    // Raised by the hit receiver and the skill bar; the next physics step takes each one up
    // and lowers it.
    bool struckByEnemy = false, struckByBoss = false, hitByThrownObject = false;
    bool hitByTrap = false, enteredFallOutZone = false, keyPickedUp = false;
    bool healthPotionRequested = false, attackPotionRequested = false;

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // Input handlers, also bound to the "Jump", "Fire" and "Dash" controls.
    void JumpUp();
    void FireDown();
    void FireUp();
    void SpeedDown();
    void SpeedUp();
    // The revive button.
    void ContinueGame();

    // Turns the warrior round.
    void flip();
    // Start point of the level layout `level`; outside the known layouts, the last one found.
    Vec2 startPositionFor(int level);

    // ---- read-only views of the private state, for the bots and the tests ----
    int levelNumber() const { return levelNumber_; }
    Vec2 startPosition() const { return startPosition_; }
    bool jumpRequested() const { return jumpRequested_; }
    bool fireHeld() const { return fireHeld_; }
    int jumpsTaken() const { return jumpsTaken_; }
    bool wallSliding() const { return wallSliding_; }
    bool wallLifting() const { return wallLifting_; }
    float wallLift() const { return wallLift_; }
    bool wallProbeSuspended() const { return wallProbeSuspended_; }
    bool dashAllowed() const { return dashAllowed_; }
    bool dashing() const { return dashing_; }
    bool runStopped() const { return runStopped_; }
    int comboStep() const { return comboStep_; }
    bool attacking() const { return attacking_; }
    bool airAttacking() const { return airAttacking_; }
    float nextAttackTime() const { return nextAttackTime_; }
    bool castingSkill() const { return castingSkill_; }
    bool holdingSkill() const { return holdingSkill_; }
    Vec2 deathPosition() const { return deathPosition_; }

private:
    // The physics step, in order.
    void fallOut();
    void checkLevelFinish();
    void probeGround();
    void probeWall();
    void probePetTarget();
    void countKeys();
    void castSkills();
    void drinkPotions();
    void holdSkill();
    void takeHits();
    void jump();
    void liftOffWall();
    void wallSlide();
    void readHorizontalInput();
    void attack();
    void dash();
    void run();
    void brakeOnGround();

    // Attacks, skills and the finish.
    void startComboStrike();
    void castSkill(int skill);
    void finishLevel();

    // Hits.
    void enemyStrike();
    void bossStrike();
    void thrownObject();
    void trapHit();
    // Takes `damage` off the health; the red number and the health display follow, or death.
    void hurt(float damage);
    void showDamage(float damage, bool onTop);
    void showHealth();
    void startDying();

    // Timed routines.
    Routine suspendWallProbe();
    Routine endDash();
    Routine endAirAttack();
    Routine endSkill(int skill);
    Routine playDeath();
    Routine playDeathSounds();
    Routine openRestartMenuLater();
    Routine protectAfterRevival();

    // Helpers.
    float facing() const;  // 1 right, -1 left
    Vec2 position() const;
    void setPosition(Vec2 p);
    void moveX(float dx);
    void play(const std::string& clip);
    void animBool(const char* name, bool value);
    void animFloat(const char* name, float value);
    void animTrigger(const char* name);
    void bindControls();

    // The content fields, filled through describe() from the warrior template.
    // ---- content: movement ----
    std::vector<std::string> layerMaskVR{"Ground", "Obstacle"};  // layers of the ground rays
    std::vector<std::string> layerMaskHR{"Ground"};              // layers of the wall rays
    std::vector<std::string> layerMaskPet{"Spawn", "Boss"};      // layers of the pet probe
    ObjRef _pSpeedPrt_R, _pSpeedPrt_L;  // dash trails, to the right and to the left
    std::string jumpClip, djumpClip, speedClip, walkClip;
    float jumpRateTime = 0.35f;   // seconds between two jumps
    float jSpeedRateTime = 0.5f;  // seconds from one dash start to the next
    float stepsRateTime = 0.3f;   // seconds between footsteps

    // ---- content: attacks and skills ----
    ObjRef _aHitCollider;  // the strike's hit box, tagged "PLAttack"
    ObjRef _aSlash_01, _aSlash_02, _aSlash_03, _aSlash_04;
    ObjRef _aSlashHit;
    ObjRef pSkill_01, pSkill_02, pSkill_03;
    ObjRef pSkillColl01, pSkillColl02, pSkillColl03;  // skill hit boxes, tagged "PLSAttack"
    ObjRef _buffHealth, _buffAtk;
    std::string attackClip, lastAttackClip;
    std::string skill01Clip, skill02Clip, skill03Clip;
    float attackRateTime = 0.35f;  // seconds between ground attacks
    float iReturnTime = 0.5f;      // seconds after the last attack at which the combo resets

    // ---- content: damage, death and finish ----
    Ref<Label> _healthText;
    ObjRef healthBar;           // its horizontal scale is the health fraction
    ObjRef attackFloatTextRed;  // template of the red damage number
    ObjRef bloodScreenImg;
    Ref<Image> keySpriteDefault;
    std::vector<std::string> keySprites;  // key icon for 1, 2 and 3 keys
    ObjRef t_Notice, t_Finish, t_Restart, t_Panel;
    ObjRef revivalCircle, slowCollider, dieCollider;
    std::string sAttackClip, obsAttackClip, dieClip01, dieClip02;
    float obsAttackTimeRate = 0.75f;     // seconds between trap hits
    float bossObjAttackTimeRate = 1.0f;  // seconds between hits of thrown objects

    // ---- the scene ----
    int levelNumber_ = 0;
    int bossNumber_ = 0;
    Vec2 startPosition_{};
    Animator* animator_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    BoxCollider2D* collider_ = nullptr;
    AudioSource* audio_ = nullptr;
    std::uint32_t groundMask_ = 0, wallMask_ = 0, petMask_ = 0;

    // ---- input ----
    bool jumpRequested_ = false;  // dropped at the end of the step when no jump could be taken
    bool fireHeld_ = false;
    bool dashHeld_ = false;
    float runVelocity_ = 0.0f;  // units per second requested this step, signed
    float runSpeed_ = 0.0f;     // run speed given to the animation, units per second

    // ---- jumps and footsteps ----
    int jumpsTaken_ = 0;
    float nextJumpTime_ = 0.0f;  // clock time before which no jump is taken
    float nextStepTime_ = 0.0f;  // clock time of the next footstep
    bool runStopped_ = false;    // the level is finished: no more running

    // ---- wall ----
    bool wallSliding_ = false;
    bool wallLifting_ = false;         // a wall jump's lift is running
    float wallLift_ = 0.0f;            // units of lift in this step
    bool wallProbeSuspended_ = false;  // during a wall jump's lift
    bool dashAllowed_ = false;         // not during a wall jump's lift

    // ---- dash ----
    bool dashing_ = false;
    float dashHeight_ = 0.0f;    // height held during a dash
    float nextDashTime_ = 0.0f;  // clock time before which no dash starts

    // ---- combo and air attack ----
    int comboStep_ = 0;  // place in the ground combo: 0 none, then 1, 2, 3
    bool attacking_ = false;
    bool airAttacking_ = false;
    float nextAttackTime_ = 0.0f;  // clock time before which no attack starts
    float lastAttackTime_ = 0.0f;  // level clock of the last attack

    // ---- skills ----
    bool castingSkill_ = false;
    bool holdingSkill_ = false;  // the warrior is held at the height it cast from
    Vec2 holdPosition_{};

    // ---- damage ----
    float nextTrapHitTime_ = 0.0f;    // clock time before which no trap hit is taken
    float nextThrownHitTime_ = 0.0f;  // clock time before which no thrown object hurts
    Vec2 deathPosition_{};            // where a revival puts the warrior back
};

// The horizontal input of this step: the on-screen joystick when it is deflected, otherwise
// the "Horizontal" axis that keys and gamepads fill.
float joystickHorizontal();

}  // namespace eb
