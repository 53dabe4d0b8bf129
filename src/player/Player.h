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
// revival, keys and the finish (PlayerDamage.cpp). Other components read and raise its public
// flags through `Player::instance`.
class Player : public Component {
public:
    static inline Ref<Player> instance;

    // ---- movement constants ----
    static constexpr float kJumpVelocity = 13.0f;       // units per second, first jump
    static constexpr float kDoubleJumpVelocity = 9.0f;  // units per second, air jump
    static constexpr int kMaxJumps = 2;                 // jumps before ground or wall again
    static constexpr float kWallBoostStep = 0.1f;       // units of lift added per step
    static constexpr float kWallBoostMax = 1.0f;        // units of lift per step at most
    static constexpr double kWallJumpSeconds = 0.3;     // lift and suspended wall probe
    static constexpr float kWallSlideDrag = 10.0f;      // linear drag while sliding
    static constexpr float kRunSpeed = 10.5f;           // units per second
    static constexpr float kAttackRunSpeed = 5.5f;      // units per second while attacking
    static constexpr float kDashSpeed = 25.0f;          // units per second
    static constexpr double kDashSeconds = 0.35;        // length of one dash
    static constexpr float kNormalGravity = 2.5f;       // the body's gravity scale in play
    // Units per second squared taken off a sideways slide on the ground (a knock-back or the
    // skill lunge): what a friction of 0.4 gives under the warrior's gravity. The running
    // itself moves the transform and leaves the velocity alone.
    static constexpr float kGroundBrake = 0.4f * kNormalGravity * 9.81f;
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
    static constexpr std::int32_t kReviveCost = 300;      // gold; exactly this is not enough
    static constexpr double kProtectionSeconds = 5.0;     // after a revival
    static constexpr Vec2 kFloatTextOffset{0.15f, 2.0f};  // red number, mirrored by facing

    // ---- content: movement ----
    std::vector<std::string> layerMaskVR{"Ground", "Obstacle"};  // layers of the ground rays
    std::vector<std::string> layerMaskHR{"Ground"};              // layers of the wall rays
    std::vector<std::string> layerMaskPet{"Spawn", "Boss"};      // layers of the pet probe
    ObjRef _pSpeedPrt_R, _pSpeedPrt_L;  // dash trails, to the right and to the left
    std::string jumpClip, djumpClip, speedClip, walkClip;

    // ---- content: attacks and skills ----
    ObjRef _aHitCollider;  // the strike's hit box, tagged "PLAttack"
    ObjRef _aSlash_01, _aSlash_02, _aSlash_03, _aSlash_04;
    ObjRef _aSlashHit;
    ObjRef pSkill_01, pSkill_02, pSkill_03;
    ObjRef pSkillColl01, pSkillColl02, pSkillColl03;  // skill hit boxes, tagged "PLSAttack"
    ObjRef _buffHealth, _buffAtk;
    std::string attackClip, lastAttackClip;
    std::string skill01Clip, skill02Clip, skill03Clip;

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

    // ---- run-time state: movement ----
    int currentLevelNumber = 0;
    int currentBossNumber = 0;
    bool facingLeft = false;
    float inputHorizontal = 0.0f;  // units per second requested this step, signed
    float hSpeed = 0.0f;           // units per second
    float mathfAbs = 0.0f;         // run speed given to the animation
    bool isJump_Btn = false, isFire_Btn = false, isSpeed_Btn = false;
    bool isGrounded = false;
    bool isWall = false;
    bool isWallBool = false;  // wall slide
    int jumpCount = 0;
    float jumpRate = 0.0f;       // clock time before which no jump is taken
    float jumpRateTime = 0.35f;  // seconds between two jumps
    bool isWallBoost = false;
    float jumpBoostCount = 0.0f;  // units of lift in this step
    bool closeHRaycastBool = false;
    bool speedJumpControl = false;
    bool pSpeedBool = false;
    float pSpeedCount = 0.0f;     // units per second of this dash step
    float tempY = 0.0f;           // height held during a dash
    float jSpeedRate = 0.0f;      // clock time before which no dash starts
    float jSpeedRateTime = 0.5f;  // seconds from one dash start to the next
    bool isStop = false;
    float stepsRate = 0.0f;      // clock time of the next footstep
    float stepsRateTime = 0.3f;  // seconds between footsteps
    float disX = 0.0f, disY = 0.0f;
    Vec2 playerStartPosition{};

    // ---- run-time state: attacks and skills ----
    int cNumber = 0;  // place in the ground combo: 0 none, then 1, 2, 3
    bool aIdleBool = false;
    bool jAttackBool = false;
    float attackRate = 0.0f;       // clock time before which no attack starts
    float attackRateTime = 0.35f;  // seconds between ground attacks
    float cTime_01 = 0.0f;         // level clock of this step
    float cTime_02 = 0.0f;         // level clock of the last attack
    float iReturnTime = 0.5f;      // seconds after the last attack at which the combo resets
    bool isSkill = false;
    bool isSkillPlayer = false;
    bool isWaitSkill = false;
    Vec2 isWaitPosition{};
    bool healthUseBool = false, atkUseBool = false;

    // ---- run-time state: damage, death and finish ----
    float playerHealtTemp = 0.0f;  // maximum health of this scene
    float curHealth = 0.0f;
    float calHealth = 0.0f;
    float spawnAttakValue = 0.0f;
    float obstacleAttackValue = 0.0f;
    float obsAttackTime = 0.0f;          // clock time before which no trap hit is taken
    float obsAttackTimeRate = 0.75f;     // seconds between trap hits
    float bossObjAttackTime = 0.0f;      // clock time before which no thrown object hurts
    float bossObjAttackTimeRate = 1.0f;  // seconds between such hits
    Vec2 diePosition{};
    bool isSpawnAttack = false, isBossAttack = false, isBossAttackObj = false;
    bool isObstacleAttack = false, isDieBottom = false, isGKeyBool = false;
    // The warrior is dead from a fall out of the level: the camera holds its view where the
    // warrior went down, and the restart menu comes without the death pose's wait.
    bool fellOut = false;
    int isGKeyCount = 0;
    bool isDie = false;
    bool isFinish = false;
    bool dieContiuneStatus = false;

    // ---- pet probe ----
    bool isPetFire = false;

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

    Vec2 PlayerPosition(int currLvl);
    void Flip();
    void VRaycast();
    void HRaycast();
    void ForPetHRaycast();
    void ComboSet();
    void LevelFinish();

private:
    // The physics step, in order.
    void FallOut();
    void CheckLevelFinish();
    void CountKeys();
    void CastSkills();
    void DrinkPotions();
    void HoldSkill();
    void TakeHits();
    void Jump();
    void WallBoost();
    void WallSlide();
    void HorizontalInput();
    void Attack();
    void Dash();
    void Run();
    void BrakeOnGround();

    // Hits.
    void EnemyStrike();
    void BossStrike();
    void ThrownObject();
    void TrapHit();
    void ShowDamage(float damage, bool onTop);
    void ShowHealth();
    void DeathTrigger();
    void CastSkill(int skill);

    // Timed routines.
    Routine CloseHRaycast();
    Routine SpeedFalse();
    Routine JumpAttackFalse();
    Routine CloseSkill(int skill);
    Routine PlayerDie();
    Routine DieClip();
    Routine DelayDieMenu();
    Routine ContinueGameBool();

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

    Animator* myAnim = nullptr;
    Rigidbody2D* myRB = nullptr;
    BoxCollider2D* myCol = nullptr;
    AudioSource* audio = nullptr;
    std::uint32_t maskVR = 0, maskHR = 0, maskPet = 0;
};

// The horizontal input of this step: the on-screen joystick when it is deflected, otherwise
// the "Horizontal" axis that keys and gamepads fill.
float joystickHorizontal();

}  // namespace eb
