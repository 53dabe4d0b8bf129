#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/DamageStep.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class Animator;
class AudioSource;
class BoxCollider2D;
class Rigidbody2D;
class EnemyHitReceiver;

// What the ordinary enemy kinds share (the melee enemy, the boss-fight enemy, the ranged
// enemy): their content references, the front ray that finds the warrior within strike
// distance, facing by scale, walking at a target, the damage step on their hit receiver, the
// hit reaction (shift, recoil, white flash, one second without moves), the strike timer and
// its timeline, and the fling at death. A kind adds its own frame order, strike and dying.
class EnemyBase : public Component {
public:
    static constexpr float kChaseSpeed = 5.0f;         // units per second
    static constexpr float kPatrolSpeed = 3.0f;        // units per second
    static constexpr float kShiftMin = 0.5f;           // units a hit pushes the enemy, at least
    static constexpr float kShiftMax = 1.0f;           // ... and at most
    static constexpr float kRecoilImpulse = 3.0f;      // horizontal impulse of a hit
    static constexpr double kFlashSeconds = 0.05;      // white flash and decision pause
    static constexpr double kRecoilSeconds = 0.1;      // recoil motion stopped after this
    static constexpr double kStopAttackSeconds = 1.0;  // no moves or strikes after a hit
    static constexpr double kStrikeSeconds = 0.5;      // "S_Attack" raised this long
    static constexpr double kSliceDelay = 0.15;        // slash visuals shown after this
    static constexpr double kHitBoxDelay = 0.25;       // strike hit box shown after this...
    static constexpr double kHitBoxSeconds = 0.1;      // ...for this long
    static constexpr float kFlingDegrees = 60.0f;      // body turned at death
    static constexpr Vec2 kFlingImpulse{5.0f, 2.0f};   // away from the warrior at death

    // ---- run-time state ----
    DamageState damage;  // health, bar fraction and the death flag, read by the interface

    // Read-only views of the patrol and strike state.
    bool warriorInReach() const { return warriorInReach_; }
    bool warriorInside() const { return warriorInside_; }
    float patrolTarget() const { return patrolTarget_; }
    bool pausedAfterHit() const { return pausedAfterHit_; }
    // ... and of the content the tests look at.
    float walkHeight() const { return posY; }
    GameObject* healthBarObject() const { return healthBar.get(); }
    GameObject* strikeHitBox() const { return _sACollider.get(); }
    GameObject* dieColliderObject() const { return dieCollider.get(); }

    void onTriggerEnter(BoxCollider2D& other) override;
    void onTriggerExit(BoxCollider2D& other) override;

    EnemyHitReceiver* receiver() const;

protected:
    // Registers the content fields every kind shares on the kind's registry entry.
    template <class Builder>
    static Builder& addFields(Builder& b);

    // The content fields, filled through the kind's describe().
    ObjRef _player;                      // the warrior; found by the tag "Player" when empty
    float posY = 0.0f;                   // height the enemy walks at
    std::vector<std::string> layerMask;  // layers both rays see, by name
    ObjRef _sTCollider;                  // child trigger with the hit receiver EnemyHitReceiver
    ObjRef detection;                    // child trigger the warrior is seen in (a box collider)
    ObjRef _sACollider;                  // strike hit box ("SAttack"), hidden when idle
    ObjRef sWhite;                       // white flash overlay, hidden when idle
    ObjRef healthBar;                    // horizontal scale shows the health fraction
    ObjRef sSlice, sSliceHit;            // slash visuals of a strike, hidden when idle
    ObjRef dieCollider;                  // box collider: trigger while alive, solid at death
    ObjRef dieEffect;                    // template created where the enemy is removed
    ObjRef attackFloatTextWhite;         // template of a normal hit's number
    ObjRef attackFloatTextYellow;        // template of a critical hit's number

    // ---- tuning ----
    float cDistance = 3.0f;        // strike distance, units
    float hDistance = 2.0f;        // length of the front ray, units
    float sAttackRate = 2.0f;      // game-clock time (s) before which no strike starts
    float sAttackRateTime = 2.0f;  // seconds between two strikes

    // Finds the animator, rigid body, audio source and die collider; turns the mask names
    // into bits. Call from the kind's start().
    void findParts();
    // The warrior: `_player` when set, else the object tagged "Player" (remembered).
    GameObject* warrior();

    // Front ray: sets warriorInReach_.
    void probeFront();
    void faceRight();
    void faceLeft();
    void setFollow(bool walking);
    // Moves in the plane toward `target`, at most `speed` units per second this frame.
    void moveToward(Vec2 target, float speed);

    // Runs the damage step on the hit receiver with this kind's setup.
    bool takeHits(const DamageSetup& setup);
    DamageSetup baseDamageSetup(float defence) const;
    // The reaction to a processed hit: pause, shift along the warrior's facing, pauseAfterHit,
    // recoilFromHit, and dying once health is 100 or less.
    void hitReaction();
    static constexpr float kDieHealth = 100.0f;

    // Warrior inside the detection trigger: strike from the strike position once more than
    // `waitInReach` seconds were spent there and the rate allows, otherwise chase.
    void strikeOrChase(float waitInReach);
    void strikePosition(float waitInReach);
    void chase();
    // Walks between `left` and `right`; the first target is x = 0.
    void patrol(float right, float left);

    // Turns and throws the body away along `direction` (sign) and makes the die collider solid.
    void fling(float direction);
    // The start of every kind's dying: the kill counted for the run and the achievement and
    // saved, the health bar hidden, walking stopped, the body flung along `direction`.
    void countKillAndFling(float direction);
    // The end of every kind's dying: the die effect where the body lies, and the body removed.
    void removeWithEffect();

    // The kind's strike: by default the close strike (animation, slash, hit box window).
    virtual void startStrike();
    virtual Routine dieAndRemove() = 0;

    Routine pauseAfterHit();
    Routine recoilFromHit();
    Routine stopRecoil();
    Routine strikeTimeline();
    Routine showSlash();

    bool warriorInReach_ = false;  // something within strike distance in front
    bool warriorInside_ = false;   // the warrior entered the detection trigger
    bool chooseAgain_ = false;     // chased or struck before: the patrol chooses again
    float patrolTarget_ = 0.0f;    // x of the patrol target
    float secondsInReach_ = 0.0f;  // seconds within strike distance since the last strike
    bool reactingToHit_ = false;   // hit reaction running
    bool pausedAfterHit_ = false;  // pause after a hit

    Animator* animator_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    AudioSource* audio_ = nullptr;
    BoxCollider2D* dieBox_ = nullptr;
    std::uint32_t mask_ = 0;
    ObjRef warrior_;
};

template <class Builder>
Builder& EnemyBase::addFields(Builder& b) {
    return b.field("_player", &EnemyBase::_player)
        .field("posY", &EnemyBase::posY)
        .field("layerMask", &EnemyBase::layerMask)
        .field("_sTCollider", &EnemyBase::_sTCollider)
        .field("detection", &EnemyBase::detection)
        .field("_sACollider", &EnemyBase::_sACollider)
        .field("sWhite", &EnemyBase::sWhite)
        .field("healthBar", &EnemyBase::healthBar)
        .field("sSlice", &EnemyBase::sSlice)
        .field("sSliceHit", &EnemyBase::sSliceHit)
        .field("dieCollider", &EnemyBase::dieCollider)
        .field("dieEffect", &EnemyBase::dieEffect)
        .field("attackFloatTextWhite", &EnemyBase::attackFloatTextWhite)
        .field("attackFloatTextYellow", &EnemyBase::attackFloatTextYellow)
        .field("cDistance", &EnemyBase::cDistance)
        .field("hDistance", &EnemyBase::hDistance)
        .field("sAttackRate", &EnemyBase::sAttackRate)
        .field("sAttackRateTime", &EnemyBase::sAttackRateTime);
}

}  // namespace eb
