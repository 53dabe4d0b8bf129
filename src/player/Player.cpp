#include "player/Player.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "enemies/WarriorLink.h"
#include "objects/Combat.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/UI.h"
#include "player/Joystick.h"
#include "player/PlayerRules.h"
#include "state/SaveState.h"

namespace eb {

// The on-screen stick, which also answers for the keys and the gamepad when it is not touched.
float joystickHorizontal() {
    if (Joystick::instance) return Joystick::instance->Horizontal();
    return Engine::current().input().axis("Horizontal");
}

void Player::awake() {
    if (!instance) instance = gameObject().getComponentRef<Player>();
    // Enemies ask whether the warrior is dead without knowing this class.
    WarriorLink::setDeathCheck([] {
        Player* p = instance.get();
        return p && p->isDie;
    });
}

void Player::start() {
    if (!instance) instance = gameObject().getComponentRef<Player>();
    SaveState* base = SaveState::instance.get();
    if (!base) spdlog::error("Player: no save state (SaveState) in this scene");
    if (base) {
        currentBossNumber = base->currentBossNumber;
        currentLevelNumber = base->currentLevelNumber;
    }
    myAnim = getComponent<Animator>();
    myRB = getComponent<Rigidbody2D>();
    myCol = getComponent<BoxCollider2D>();
    if (!myRB || !myCol)
        spdlog::error("Player: the warrior needs a Rigidbody2D and a BoxCollider2D");

    playerHealtTemp = base ? base->playerHealth : 0.0f;
    curHealth = playerHealtTemp;
    if (_healthText) _healthText->text = PlayerRules::healthLabel(playerHealtTemp, playerHealtTemp);

    if (base && base->goGameStatus == kGoLevel)
        setPosition(PlayerPosition(currentLevelNumber));
    else if (base && base->goGameStatus == kGoBoss)
        setPosition(PlayerRules::kBossFightStart);
    if (base) {
        base->inPlayStockGold = 0;
        base->inPlayStockMonster = 0;
    }
    audio = getComponent<AudioSource>();
    speedJumpControl = true;

    maskVR = PhysicsLayers::get().maskOf(layerMaskVR, "Player");
    maskHR = PhysicsLayers::get().maskOf(layerMaskHR, "Player");
    maskPet = PhysicsLayers::get().maskOf(layerMaskPet, "Player");
    bindControls();
}

void Player::bindControls() {
    Input& in = Engine::current().input();
    in.bind("Jump", *this, [this](bool down) {
        if (down) JumpUp();
    });
    in.bind("Fire", *this, [this](bool down) { down ? FireDown() : FireUp(); });
    in.bind("Dash", *this, [this](bool down) { down ? SpeedDown() : SpeedUp(); });
}

// The whole physics step of the warrior; a dead warrior stops after the second step.
void Player::fixedUpdate() {
    if (isDieBottom) FallOut();
    if (isDie) return;
    CheckLevelFinish();
    VRaycast();
    if (!closeHRaycastBool) HRaycast();
    ForPetHRaycast();
    CountKeys();
    isSkillPlayer = !isWall || isGrounded;
    CastSkills();
    DrinkPotions();
    HoldSkill();
    TakeHits();
    Jump();
    WallBoost();
    WallSlide();
    HorizontalInput();
    Attack();
    Dash();
    Run();
    BrakeOnGround();
}

void Player::JumpUp() {
    isJump_Btn = true;
}
void Player::FireDown() {
    isFire_Btn = true;
}
void Player::FireUp() {
    isFire_Btn = false;
}
void Player::SpeedDown() {
    isSpeed_Btn = true;
}
void Player::SpeedUp() {
    isSpeed_Btn = false;
}

Vec2 Player::PlayerPosition(int currLvl) {
    if (auto p = PlayerRules::levelStart(currLvl)) playerStartPosition = *p;
    return playerStartPosition;
}

void Player::Flip() {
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
void Player::moveX(float dx) {
    Vec2 p = position();
    setPosition({p.x + dx, p.y});
}

void Player::play(const std::string& clip) {
    if (!audio || clip.empty()) return;
    SaveState* base = SaveState::instance.get();
    audio->playOneShot(clip, base ? base->gameEffect : 1.0f);
}
void Player::animBool(const char* name, bool value) {
    if (myAnim) myAnim->setBool(name, value);
}
void Player::animFloat(const char* name, float value) {
    if (myAnim) myAnim->setFloat(name, value);
}
void Player::animTrigger(const char* name) {
    if (myAnim) myAnim->setTrigger(name);
}

}  // namespace eb
