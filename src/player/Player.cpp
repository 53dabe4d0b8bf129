/*
 * Sets the warrior up and runs its physics step, in which a fixed list of steps passes results on
 * through member flags. Input handlers and other components only raise flags; fixedUpdate() takes
 * them up later, so the order of its calls decides which step sees which value. awake() publishes
 * the shared instance, and start() then reads the save state, looks up the sibling components,
 * places the warrior and binds the controls. The small helpers at the end let the steps move,
 * animate and play sounds without checking for a missing component, and describe() ties the names
 * used by the content to members.
 */
#include "player/Player.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "game/Combat.h"
#include "game/Controls.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/UI.h"
#include "player/Joystick.h"
#include "player/PlayerRules.h"
#include "state/SaveState.h"

namespace eb {

// The on-screen stick, which also answers for the keys and the gamepad when it is not touched.
float joystickHorizontal() {
    if (Joystick::instance) return Joystick::instance->Horizontal();
    // Reached only when no Joystick instance exists; an existing one answers even when it is
    // untouched.
    return Engine::current().input().axis(controls::kHorizontal);
}

void Player::awake() {
    // An instance already set is kept, so a second Player does not take over the link below.
    if (!instance) instance = gameObject().getComponentRef<Player>();
    // Enemies, traps and doors see the warrior without knowing this class.
    WarriorLink::connect({
        .object = [] { return instance ? &instance->gameObject() : nullptr; },
        .dead = [] { return instance && instance->isDie; },
        .keys = [] { return instance ? instance->keyCount : 0; },
    });
}

// The level number has to be read before the placement further down, which looks up the start
// point with it.
void Player::start() {
    if (!instance) instance = gameObject().getComponentRef<Player>();
    SaveState* base = SaveState::instance.get();
    if (!base) spdlog::error("Player: no save state (SaveState) in this scene");
    if (base) {
        bossNumber_ = base->currentBossNumber;
        levelNumber_ = base->currentLevelNumber;
    }
    animator_ = getComponent<Animator>();
    body_ = getComponent<Rigidbody2D>();
    collider_ = getComponent<BoxCollider2D>();
    if (!body_ || !collider_)
        spdlog::error("Player: the warrior needs a Rigidbody2D and a BoxCollider2D");

    // The maximum is copied once here; the health bar and the trap damage keep using this copy for
    // the whole scene.
    maxHealth = base ? base->playerHealth : 0.0f;
    curHealth = maxHealth;
    if (_healthText) _healthText->text = PlayerRules::healthLabel(maxHealth, maxHealth);

    // Any other status, or no save state, leaves the warrior where the scene put it.
    if (base && base->goGameStatus == kGoLevel)
        setPosition(startPositionFor(levelNumber_));
    else if (base && base->goGameStatus == kGoBoss)
        setPosition(PlayerRules::kBossFightStart);
    if (base) {
        base->inPlayStockGold = 0;
        base->inPlayStockMonster = 0;
    }
    audio_ = getComponent<AudioSource>();
    dashAllowed_ = true;

    // Layer names become bit masks once, here; changing the name lists later has no effect on
    // these masks.
    groundMask_ = PhysicsLayers::get().maskOf(layerMaskVR, "Player");
    wallMask_ = PhysicsLayers::get().maskOf(layerMaskHR, "Player");
    petMask_ = PhysicsLayers::get().maskOf(layerMaskPet, "Player");
    bindControls();
}

// The callbacks change nothing but request flags, so a press between two physics steps is acted on
// in the next one.
void Player::bindControls() {
    Input& in = Engine::current().input();
    // The release is ignored: a jump is a single request, while fire and dash last as long as the
    // button is down.
    in.bind(controls::kJump, *this, [this](bool down) {
        if (down) JumpUp();
    });
    in.bind(controls::kFire, *this, [this](bool down) { down ? FireDown() : FireUp(); });
    in.bind(controls::kDash, *this, [this](bool down) { down ? SpeedDown() : SpeedUp(); });
}

// The whole physics step of the warrior; a dead warrior stops after the second step.
void Player::fixedUpdate() {
    // Comes before the death check, so the zone flag is taken up even when the warrior is already
    // dead.
    if (enteredFallOutZone) fallOut();
    if (isDie) return;
    checkLevelFinish();
    // Both probes must run before skillsAllowed is worked out, since it is built from isGrounded
    // and isWall.
    probeGround();
    if (!wallProbeSuspended_) probeWall();
    probePetTarget();
    countKeys();
    // Against a wall in the air this is false; standing on the ground in front of the same wall it
    // is true.
    skillsAllowed = !isWall || isGrounded;
    castSkills();
    // Potions come before hits, so a heal requested in the same step as a strike counts before the
    // damage is taken off.
    drinkPotions();
    // Follows castSkills() so that a skill started in this step is already held at its height in
    // this step.
    holdSkill();
    takeHits();
    jump();
    liftOffWall();
    wallSlide();
    readHorizontalInput();
    attack();
    dash();
    run();
    brakeOnGround();
}

void Player::JumpUp() {
    jumpRequested_ = true;
}
void Player::FireDown() {
    fireHeld_ = true;
}
void Player::FireUp() {
    fireHeld_ = false;
}
void Player::SpeedDown() {
    dashHeld_ = true;
}
void Player::SpeedUp() {
    dashHeld_ = false;
}

// An unknown level keeps the previous point, which is the origin if no level was ever found.
// fallOut() uses the same lookup.
Vec2 Player::startPositionFor(int currLvl) {
    if (auto p = PlayerRules::levelStart(currLvl)) startPosition_ = *p;
    return startPosition_;
}

// The flag and the sign of the x scale must change together, because showDamage() reads the side
// from the scale. A scale of 1.5 becomes -1.5, and a second call restores it.
void Player::flip() {
    facingLeft = !facingLeft;
    Vec2 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y});
}

// ---- helpers ----

float Player::facing() const {
    return facingOf(gameObject());
}
Vec2 Player::position() const {
    return transform().position();
}
void Player::setPosition(Vec2 p) {
    transform().setPosition(p);
}
// Shifts the transform and leaves the body's velocity alone. The distance is in units, so callers
// multiply a speed by the step time first.
void Player::moveX(float dx) {
    Vec2 p = position();
    setPosition({p.x + dx, p.y});
}

// An unset clip or a missing audio source means silence, not an error; without a save state the
// clip plays at full volume.
void Player::play(const std::string& clip) {
    if (!audio_ || clip.empty()) return;
    SaveState* base = SaveState::instance.get();
    audio_->playOneShot(clip, base ? base->gameEffect : 1.0f);
}
void Player::animBool(const char* name, bool value) {
    if (animator_) animator_->setBool(name, value);
}
void Player::animFloat(const char* name, float value) {
    if (animator_) animator_->setFloat(name, value);
}
void Player::animTrigger(const char* name) {
    if (animator_) animator_->setTrigger(name);
}

// The quoted names are what the content refers to, so a renamed member should keep its old string
// here.
void Player::describe(ComponentRegistry& r) {
    r.add<Player>("Player")
        // movement
        .field("layerMaskVR", &Player::layerMaskVR)
        .field("layerMaskHR", &Player::layerMaskHR)
        .field("layerMaskPet", &Player::layerMaskPet)
        .field("_pSpeedPrt_R", &Player::_pSpeedPrt_R)
        .field("_pSpeedPrt_L", &Player::_pSpeedPrt_L)
        .field("jumpClip", &Player::jumpClip)
        .field("djumpClip", &Player::djumpClip)
        .field("speedClip", &Player::speedClip)
        .field("walkClip", &Player::walkClip)
        .field("jumpRateTime", &Player::jumpRateTime)
        .field("jSpeedRateTime", &Player::jSpeedRateTime)
        .field("stepsRateTime", &Player::stepsRateTime)
        // attacks and skills
        .field("_aHitCollider", &Player::_aHitCollider)
        .field("_aSlash_01", &Player::_aSlash_01)
        .field("_aSlash_02", &Player::_aSlash_02)
        .field("_aSlash_03", &Player::_aSlash_03)
        .field("_aSlash_04", &Player::_aSlash_04)
        .field("_aSlashHit", &Player::_aSlashHit)
        .field("pSkill_01", &Player::pSkill_01)
        .field("pSkill_02", &Player::pSkill_02)
        .field("pSkill_03", &Player::pSkill_03)
        .field("pSkillColl01", &Player::pSkillColl01)
        .field("pSkillColl02", &Player::pSkillColl02)
        .field("pSkillColl03", &Player::pSkillColl03)
        .field("_buffHealth", &Player::_buffHealth)
        .field("_buffAtk", &Player::_buffAtk)
        .field("attackClip", &Player::attackClip)
        .field("lastAttackClip", &Player::lastAttackClip)
        .field("skill01Clip", &Player::skill01Clip)
        .field("skill02Clip", &Player::skill02Clip)
        .field("skill03Clip", &Player::skill03Clip)
        .field("attackRateTime", &Player::attackRateTime)
        .field("iReturnTime", &Player::iReturnTime)
        // damage, death and finish
        .field("_healthText", &Player::_healthText)
        .field("healthBar", &Player::healthBar)
        .field("attackFloatTextRed", &Player::attackFloatTextRed)
        .field("bloodScreenImg", &Player::bloodScreenImg)
        .field("keySpriteDefault", &Player::keySpriteDefault)
        .field("keySprites", &Player::keySprites)
        .field("t_Notice", &Player::t_Notice)
        .field("t_Finish", &Player::t_Finish)
        .field("t_Restart", &Player::t_Restart)
        .field("t_Panel", &Player::t_Panel)
        .field("revivalCircle", &Player::revivalCircle)
        .field("slowCollider", &Player::slowCollider)
        .field("dieCollider", &Player::dieCollider)
        .field("sAttackClip", &Player::sAttackClip)
        .field("obsAttackClip", &Player::obsAttackClip)
        .field("dieClip01", &Player::dieClip01)
        .field("dieClip02", &Player::dieClip02)
        .field("obsAttackTimeRate", &Player::obsAttackTimeRate)
        .field("bossObjAttackTimeRate", &Player::bossObjAttackTimeRate)
        .method("JumpUp", &Player::JumpUp)
        .method("FireDown", &Player::FireDown)
        .method("FireUp", &Player::FireUp)
        .method("SpeedDown", &Player::SpeedDown)
        .method("SpeedUp", &Player::SpeedUp)
        .method("ContinueGame", &Player::ContinueGame);
}

}  // namespace eb
