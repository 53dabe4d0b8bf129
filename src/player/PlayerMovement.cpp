// The warrior's movement steps: jump, wall-jump lift, wall slide, input and facing, dash and
// running, with the timed routines that end a wall jump and a dash.
#include <algorithm>
#include <cmath>

#include "game/Movement.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "player/Player.h"

namespace eb {

void Player::jump() {
    if (isGrounded || isWall) jumpsTaken_ = 0;
    if (jumpRequested_ && Time::time() > nextJumpTime_) {
        if (isWall) {
            if (jumpsTaken_ <= 0) {
                wallLift_ = 0.0f;
                wallLifting_ = true;
                play(jumpClip);
                startRoutine(suspendWallProbe());
            }
        } else if (jumpsTaken_ == 0) {
            play(jumpClip);
            animBool("pJump", true);
            if (body_) body_->setVelocity({0.0f, warriorMovement().jumpVelocity});
        } else if (jumpsTaken_ < kMaxJumps) {
            play(djumpClip);
            animBool("pDJump", true);
            if (body_) body_->setVelocity({0.0f, warriorMovement().doubleJumpVelocity});
        }
        isWall = false;
        isGrounded = false;
        ++jumpsTaken_;
        nextJumpTime_ = Time::time() + jumpRateTime;
    }
    // A request that could not be taken is dropped, not queued.
    jumpRequested_ = false;
}

Routine Player::suspendWallProbe() {
    wallProbeSuspended_ = true;
    dashAllowed_ = false;
    co_await wait(kWallJumpSeconds);
    wallProbeSuspended_ = false;
    dashAllowed_ = true;
    wallLifting_ = false;
}

void Player::liftOffWall() {
    if (!wallLifting_) return;
    wallLift_ = std::min(wallLift_ + kWallBoostStep, kWallBoostMax);
    Vec2 p = position();
    setPosition({p.x, p.y + wallLift_});
}

void Player::wallSlide() {
    if (!isGrounded && isWall) {
        animFloat("pRun", 0.0f);
        animBool("pWall", true);
        animBool("pJump", false);
        animBool("pDJump", false);
        if (body_) body_->setDrag(kWallSlideDrag);
        wallSliding_ = true;
    } else {
        animBool("pWall", false);
        if (body_) body_->setDrag(0.0f);
        wallSliding_ = false;
    }
    if (isGrounded) {
        animBool("pDJump", false);
        animBool("pJump", false);
    } else if (!airAttacking_ && !isWall) {
        animBool("pJump", true);
    }
}

void Player::readHorizontalInput() {
    const float speed = attacking_ ? kAttackRunSpeed : warriorMovement().runSpeed;
    // Any deflection, however small, runs at full speed.
    float h = joystickHorizontal();
    if (h > 0.0f)
        runVelocity_ = speed;
    else if (h < 0.0f)
        runVelocity_ = -speed;
    else
        runVelocity_ = 0.0f;
    if (((runVelocity_ > 0.0f && facingLeft) || (runVelocity_ < 0.0f && !facingLeft)) &&
        !castingSkill_)
        flip();
    runSpeed_ = dashing_ ? 0.0f : std::fabs(runVelocity_);
}

void Player::dash() {
    if (dashHeld_ && Time::time() > nextDashTime_ && !isWall && !attacking_ && !isFinish &&
        dashAllowed_ && !castingSkill_) {
        play(speedClip);
        dashHeight_ = position().y;
        animBool("pDJump", false);
        animBool("pSpeed", true);
        dashing_ = true;
        bool left = facing() < 0.0f;
        if (_pSpeedPrt_L) _pSpeedPrt_L->setActive(left);
        if (_pSpeedPrt_R) _pSpeedPrt_R->setActive(!left);
        nextDashTime_ = Time::time() + jSpeedRateTime;
        startRoutine(endDash());
    }
    if (!dashing_) return;
    // A dash is a straight line at a held height; gravity and jumps do not bend it.
    Vec2 p = position();
    setPosition({p.x, dashHeight_});
    if (body_) body_->setVelocity({0.0f, 0.0f});
    const float speed = isWall ? 0.0f : warriorMovement().dashSpeed;
    moveX(speed * Time::deltaTime() * facing());
}

Routine Player::endDash() {
    co_await wait(warriorMovement().dashSeconds);
    animBool("pSpeed", false);
    if (_pSpeedPrt_L) _pSpeedPrt_L->setActive(false);
    if (_pSpeedPrt_R) _pSpeedPrt_R->setActive(false);
    dashing_ = false;
    if (!isDie && collider_) collider_->setEnabled(true);
}

void Player::run() {
    if (!(runSpeed_ > 0.0f)) {
        animFloat("pRun", 0.0f);
        return;
    }
    if (castingSkill_ || airAttacking_) runVelocity_ = 0.0f;
    if (isGrounded) {
        if (runStopped_) {
            animFloat("pRun", 0.0f);
        } else {
            animFloat("pRun", runSpeed_);
            if (Time::time() > nextStepTime_) {
                play(walkClip);
                nextStepTime_ = Time::time() + stepsRateTime;
            }
        }
    }
    if (wallProbeSuspended_ || runStopped_ || hitByTrap) return;
    moveX(runVelocity_ * Time::deltaTime());
}

// The body has no friction (it would cling to walls), so the ground stops a sideways slide
// here: a knock-back runs out in about half a second instead of drifting on for ever.
void Player::brakeOnGround() {
    if (!isGrounded || !body_) return;
    Vec2 v = body_->velocity();
    if (v.x == 0.0f) return;
    const float brake = kGroundBrakeFriction * warriorMovement().warriorGravity();
    const float slower = std::max(0.0f, std::fabs(v.x) - brake * Time::deltaTime());
    body_->setVelocity({std::copysign(slower, v.x), v.y});
}

}  // namespace eb
