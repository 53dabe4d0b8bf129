// The warrior's movement steps: jump, wall-jump lift, wall slide, input and facing, dash and
// running, with the timed routines that end a wall jump and a dash.
#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "player/Player.h"

namespace eb {

void Player::Jump() {
    if (isGrounded || isWall) jumpCount = 0;
    if (isJump_Btn && Time::time() > jumpRate) {
        if (isWall) {
            if (jumpCount <= 0) {
                jumpBoostCount = 0.0f;
                isWallBoost = true;
                play(jumpClip);
                startRoutine(CloseHRaycast());
            }
        } else if (jumpCount == 0) {
            play(jumpClip);
            animBool("pJump", true);
            if (myRB) myRB->setVelocity({0.0f, kJumpVelocity});
        } else if (jumpCount < kMaxJumps) {
            play(djumpClip);
            animBool("pDJump", true);
            if (myRB) myRB->setVelocity({0.0f, kDoubleJumpVelocity});
        }
        isWall = false;
        isGrounded = false;
        ++jumpCount;
        jumpRate = Time::time() + jumpRateTime;
    }
    // A request that could not be taken is dropped, not queued.
    isJump_Btn = false;
}

Routine Player::CloseHRaycast() {
    closeHRaycastBool = true;
    speedJumpControl = false;
    co_await wait(kWallJumpSeconds);
    closeHRaycastBool = false;
    speedJumpControl = true;
    isWallBoost = false;
}

void Player::WallBoost() {
    if (!isWallBoost) return;
    jumpBoostCount = std::min(jumpBoostCount + kWallBoostStep, kWallBoostMax);
    Vec2 p = position();
    setPosition({p.x, p.y + jumpBoostCount});
}

void Player::WallSlide() {
    if (!isGrounded && isWall) {
        animFloat("pRun", 0.0f);
        animBool("pWall", true);
        animBool("pJump", false);
        animBool("pDJump", false);
        if (myRB) myRB->setDrag(kWallSlideDrag);
        isWallBool = true;
    } else {
        animBool("pWall", false);
        if (myRB) myRB->setDrag(0.0f);
        isWallBool = false;
    }
    if (isGrounded) {
        animBool("pDJump", false);
        animBool("pJump", false);
    } else if (!jAttackBool && !isWall) {
        animBool("pJump", true);
    }
}

void Player::HorizontalInput() {
    hSpeed = aIdleBool ? kAttackRunSpeed : kRunSpeed;
    // Any deflection, however small, runs at full speed.
    float h = joystickHorizontal();
    if (h > 0.0f)
        inputHorizontal = hSpeed;
    else if (h < 0.0f)
        inputHorizontal = -hSpeed;
    else
        inputHorizontal = 0.0f;
    if (((inputHorizontal > 0.0f && facingLeft) || (inputHorizontal < 0.0f && !facingLeft)) &&
        !isSkill)
        Flip();
    mathfAbs = pSpeedBool ? 0.0f : std::fabs(inputHorizontal);
}

void Player::Dash() {
    if (isSpeed_Btn && Time::time() > jSpeedRate && !isWall && !aIdleBool && !isFinish &&
        speedJumpControl && !isSkill) {
        play(speedClip);
        tempY = position().y;
        animBool("pDJump", false);
        animBool("pSpeed", true);
        pSpeedBool = true;
        bool left = facing() < 0.0f;
        if (_pSpeedPrt_L) _pSpeedPrt_L->setActive(left);
        if (_pSpeedPrt_R) _pSpeedPrt_R->setActive(!left);
        jSpeedRate = Time::time() + jSpeedRateTime;
        startRoutine(SpeedFalse());
    }
    if (!pSpeedBool) return;
    // A dash is a straight line at a held height; gravity and jumps do not bend it.
    Vec2 p = position();
    setPosition({p.x, tempY});
    if (myRB) myRB->setVelocity({0.0f, 0.0f});
    pSpeedCount = isWall ? 0.0f : kDashSpeed;
    moveX(pSpeedCount * Time::deltaTime() * facing());
}

Routine Player::SpeedFalse() {
    co_await wait(kDashSeconds);
    animBool("pSpeed", false);
    if (_pSpeedPrt_L) _pSpeedPrt_L->setActive(false);
    if (_pSpeedPrt_R) _pSpeedPrt_R->setActive(false);
    pSpeedBool = false;
    if (!isDie && myCol) myCol->setEnabled(true);
}

void Player::Run() {
    if (!(mathfAbs > 0.0f)) {
        animFloat("pRun", 0.0f);
        return;
    }
    if (isSkill || jAttackBool) inputHorizontal = 0.0f;
    if (isGrounded) {
        if (isStop) {
            animFloat("pRun", 0.0f);
        } else {
            animFloat("pRun", mathfAbs);
            if (Time::time() > stepsRate) {
                play(walkClip);
                stepsRate = Time::time() + stepsRateTime;
            }
        }
    }
    if (closeHRaycastBool || isStop || isObstacleAttack) return;
    moveX(inputHorizontal * Time::deltaTime());
}

// The body has no friction (it would cling to walls), so the ground stops a sideways slide
// here: a knock-back runs out in about half a second instead of drifting on for ever.
void Player::BrakeOnGround() {
    if (!isGrounded || !myRB) return;
    Vec2 v = myRB->velocity();
    if (v.x == 0.0f) return;
    const float slower = std::max(0.0f, std::fabs(v.x) - kGroundBrake * Time::deltaTime());
    myRB->setVelocity({std::copysign(slower, v.x), v.y});
}

}  // namespace eb
