#pragma once

#include "platform/Object.h"

namespace eb {

class Scene;

// A headless player for the boss fight. Every frame it reads the warrior, the boss of the fight
// and the enemies the boss calls in, and gives exactly the input a player would: the
// "Horizontal" axis toward the nearest foe, "Fire" held while one stands within strike reach,
// a skill whenever one may be cast, and a health potion when the warrior's health runs low. It
// never moves the warrior itself. It stops giving input once the fight is won or the warrior
// died.
class BossBot : public Component {
public:
    static constexpr float kStrikeReach = 3.0f;      // units, centre to centre, for an enemy
    static constexpr float kBossStrikeReach = 4.5f;  // units, the boss is broad
    static constexpr float kStrikeHeight = 3.0f;     // units above or below the warrior
    static constexpr float kLowHealth = 0.4f;        // of the maximum: drink a potion
    static constexpr double kSkillEvery = 0.5;       // seconds between skill presses
    static constexpr double kPotionEvery = 1.0;      // seconds between potion presses

    // Counters for tests and the log.
    int skillsPressed = 0;
    int potionsPressed = 0;
    int framesFighting = 0;

    // Adds an object "BossBot" to a boss-fight scene.
    static BossBot* addToFight(Scene& scene);

    void update() override;
    void onDisable() override;

private:
    void steer(float axis);
    void hold(const char* name, bool& held, bool down);
    void press(const char* name);

    float axis_ = 0.0f;
    bool fire_ = false;
    int nextSkill_ = 0;
    double skillAt_ = 0.0;
    double potionAt_ = 0.0;
    const char* released_ = nullptr;  // a pressed control let go the next frame
};

}  // namespace eb
