#pragma once

#include "enemies/EnemyBase.h"

namespace eb {

class ComponentRegistry;

// The enemy a boss calls into its arena. It knows no patrol and no detection range: from its
// first frame it walks at the warrior across the whole arena and strikes once it has stood
// half a second close in front of it. Its health and defence come from the spawn table's row
// of the boss fight. It is silent, drops no gold, is flung the way the warrior faces, and
// stops at once (its health bar fading out shortly after) while the warrior is dead or once
// the fight is won.
class ArenaEnemy : public EnemyBase {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kStrikeWait = 0.5;        // seconds in strike distance first
    static constexpr double kDieSeconds = 0.25;       // from dying to removal
    static constexpr double kHideBarSeconds = 0.75;   // stopped, then the bar hides
    static constexpr Vec2 kTextOffset{-0.25f, 2.5f};  // floating numbers, from its position

    // ---- run-time state ----
    int currentBossNumber = 0;  // row of the spawn table

    // It may strike at once: no wait at the start of the game clock.
    ArenaEnemy() { sAttackRate = 0.0f; }

    void start() override;
    void update() override;

private:
    Routine dieAndRemove() override;
    Routine hideBarAfterDelay();

    bool hidingBar_ = false;  // a hideBarAfterDelay is waiting
};

}  // namespace eb
