#pragma once

#include <string>

#include "enemies/EnemyBase.h"

namespace eb {

// The melee enemy of the ordinary levels. It patrols between two ends of its stretch, chases
// the warrior that enters its detection trigger, strikes every two seconds once the warrior
// stands close in front of it, recoils from hits (pulled back from a ledge), and at 100 health
// or less is flung away, counted for the run and the kill achievement, and removed, now and
// then leaving a gold package.
class LSpawn : public EnemyBase {
public:
    // ---- content ----
    float pos_1 = 0.0f;     // x of the right end of the patrol stretch
    float pos_2 = 0.0f;     // x of the left end (pos_2 < pos_1)
    ObjRef goldPackage;     // template dropped at death, now and then
    std::string bloodClip;  // played when the warrior's strike lands
    std::string sDieClip;   // played when dying starts

    static constexpr double kStrikeWait = 0.1;        // seconds in strike distance before a strike
    static constexpr float kGroundRay = 5.0f;         // length of the downward ray, units
    static constexpr float kLedgePullBack = 2.0f;     // units back onto the ledge after a hit
    static constexpr double kDieSeconds = 0.35;       // from dying to removal
    static constexpr float kGoldChanceBelow = 30.0f;  // a draw in [1, 100] below this drops gold

    // ---- run-time state ----
    int currentLevelNumber = 0;  // row of the spawn table
    bool isGrounded = false;     // the downward ray found ground

    void start() override;
    void update() override;

private:
    void VRaycast();
    void ledgeGuard(bool groundedBeforeShift);
    Routine DieSpawn() override;
};

}  // namespace eb
