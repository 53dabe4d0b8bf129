#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class AudioSource;
class ComponentRegistry;

// The warrior's companion: it hovers behind the warrior's shoulder, jumps back to it when left
// more than kJumpDistance behind, and breathes fire at whatever the warrior's forward probe sees
// in front, at most every kShotEvery and only while it is near enough to the warrior. It holds
// still for the kBreathSeconds of a breath; its hit box ("PTAttack") lives kHitBoxSeconds of
// that.
class Pet : public Component {
public:
    static void describe(ComponentRegistry& r);

    // ---- content ----
    ObjRef _player;        // the warrior to follow; Player::instance when empty
    ObjRef _aHitCollider;  // the shot's hit box, tagged "PTAttack"
    ObjRef petFire;        // the fire-breath effect
    std::string fireClip;  // the shot sound

    static constexpr float kLevelDistance = 2.5f;   // units kept behind the warrior in a level
    static constexpr float kBossDistance = 3.5f;    // ... in a boss fight
    static constexpr float kLevelFireRange = 4.0f;  // fires only nearer than this, in a level
    static constexpr float kBossFireRange = 10.0f;  // ... in a boss fight
    static constexpr float kJumpDistance = 15.0f;   // farther than this: jump to the warrior
    static constexpr float kJumpBehind = 5.0f;      // units behind the warrior after a jump
    static constexpr float kHover = 2.5f;           // units above the warrior
    static constexpr float kSpeed = 5.0f;           // units per second
    static constexpr float kScale = 0.45f;          // its scale, facing right when positive
    static constexpr float kShotEvery = 5.0f;       // seconds from one shot to the next
    static constexpr double kBreathSeconds = 2.0;   // the breath, during which it holds still
    static constexpr double kHitBoxSeconds = 0.1;   // the shot's hit box lives this long

    void start() override;
    void update() override;

    bool breathing() const { return breathing_; }  // a breath is running

private:
    GameObject* warrior() const;
    void follow(const GameObject& warrior, float distance);
    void fire();
    Routine endBreath();

    AudioSource* audio_ = nullptr;
    float keptBehind_ = 0.0f;    // horizontal distance kept behind the warrior, units
    float fireRange_ = 0.0f;     // fires only while nearer to the warrior than this, units
    bool breathing_ = false;     // a breath is running
    float nextShotTime_ = 0.0f;  // game-clock time before which no shot starts
};

}  // namespace eb
