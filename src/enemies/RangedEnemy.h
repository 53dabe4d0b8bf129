#pragma once

#include "enemies/PatrollingEnemy.h"

namespace eb {

class ComponentRegistry;

// The level enemy that shoots instead of striking. It patrols and chases like the melee enemy,
// but stops five units from the warrior and, every two seconds, raises its staff and sends a
// shot from the muzzle marker a quarter second later. It has no eye for ledges, takes its health
// and defence from the spawn table's first row in every level, stands as it was while the
// warrior is dead, and always leaves a gold package when it dies.
class RangedEnemy : public PatrollingEnemy {
public:
    static void describe(ComponentRegistry& r);

    static constexpr float kStrikeDistance = 5.0f;   // units
    static constexpr float kFrontRay = 5.0f;         // units
    static constexpr double kDieSeconds = 0.25;      // from dying to removal
    static constexpr int kSpawnRow = 0;              // the same row in every level
    static constexpr double kShotSeconds = 0.5;      // "S_Attack" raised this long
    static constexpr double kShotDelay = 0.25;       // the shot leaves this long after the start
    static constexpr double kMarkerHideDelay = 0.1;  // the muzzle marker hides this far into a shot

    RangedEnemy()
        : PatrollingEnemy({.groundRay = false,
                           .standsWhenWarriorDead = false,
                           .dieSeconds = kDieSeconds,
                           .goldChanceBelow = kGoldAlways}) {
        cDistance = kStrikeDistance;
        hDistance = kFrontRay;
    }

    void start() override { startOnRow(kSpawnRow); }

private:
    int spawnRow() const override { return kSpawnRow; }
    void startStrike() override;

    Routine holdShotPose();  // staff raised, standing
    Routine shotTimeline();  // the shot's timeline and the muzzle marker
    Routine releaseShot();   // the shot leaving the muzzle

    // ---- content ----
    ObjRef _fireBall;      // template of the shot
    std::string shotClip;  // played as the shot leaves
};

}  // namespace eb
