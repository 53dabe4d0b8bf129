#pragma once

#include "enemies/PatrollingEnemy.h"

namespace eb {

class ComponentRegistry;

// The melee enemy of the ordinary levels. It patrols between two ends of its stretch, chases
// the warrior that enters its detection trigger, strikes every two seconds once the warrior
// stands close in front of it, recoils from hits (pulled back from a ledge), and at 100 health
// or less is flung away, counted for the run and the kill achievement, and removed, now and
// then leaving a gold package.
class MeleeEnemy : public PatrollingEnemy {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kDieSeconds = 0.35;       // from dying to removal
    static constexpr float kGoldChanceBelow = 30.0f;  // a draw in [1, 100] below this drops gold

    // ---- run-time state ----
    int currentLevelNumber = 0;  // row of the spawn table

    MeleeEnemy()
        : PatrollingEnemy({.groundRay = true,
                           .standsWhenWarriorDead = true,
                           .dieSeconds = kDieSeconds,
                           .goldChanceBelow = kGoldChanceBelow}) {}

    void start() override;

private:
    int spawnRow() const override { return currentLevelNumber; }
};

}  // namespace eb
