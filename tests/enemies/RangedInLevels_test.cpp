#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "enemies/EnemyHitReceiver.h"
#include "enemies/RangedEnemy.h"
#include "flow/SceneFixture.h"
#include "player/Player.h"
#include "state/StatTables.h"
#include "support/HeadlessRun.h"

namespace eb {
namespace {

// The ranged enemies as the shipped levels place them.
struct RangedInLevels : test::SceneFixture {
    // `index` counts from 0, so 3 opens the level under `Levels/Level04`.
    void openLevel(int index) {
        withSave([&](SaveState& b) {
            b.currentLevelNumber = index;
            b.goGameStatus = 1;
        });
        open("LGAME");
    }
    // Returns the engine's clock, not whether `done` came true, so callers check the outcome
    // themselves.
    double until(const std::function<bool()>& done, double limit) {
        test::runUntil(engine, done, limit);
        return engine.time();
    }
    int countNamed(const std::string& name) {
        int n = 0;
        for (auto& o : engine.scene()->objects())
            n += !o->removed() && o->activeInHierarchy() && o->name == name;
        return n;
    }
};

TEST_F(RangedInLevels, ALevelFourShooterPatrolsShootsHurtsAndPaysWhenKilled) {
    openLevel(3);
    GameObject* shooter = find("Levels/Level04/RangedEnemy1");
    ASSERT_NE(shooter, nullptr);
    RangedEnemy& enemy = *shooter->getComponent<RangedEnemy>();
    Player& warrior = *Player::instance;
    // Without the pet: its shot ending in the enemy would send the enemy back to patrol.
    for (const auto& o : engine.scene()->objects())
        if (o->name == "Pet") o->setActive(false);
    // The warrior waits far away while the enemy patrols its stretch (it first walks toward
    // x = 0, for 2 units before it turns at the end of its stretch).
    warrior.transform().setPosition(warrior.transform().position() + Vec2{-2, 0});
    seconds(0.1);
    float x = enemy.transform().position().x;
    seconds(0.5);
    EXPECT_NEAR(std::fabs(enemy.transform().position().x - x), 1.5f, 0.1f) << "3 units/s";
    EXPECT_NEAR(enemy.transform().position().y, enemy.walkHeight(), 0.05f) << "on its ground";

    // The warrior stands at the right end of the enemy's stretch.
    warrior.transform().setPosition(
        {enemy.patrolRight() + 0.5f, enemy.walkHeight() + 1.6f - 0.75f});
    const float before = warrior.curHealth;
    until([&] { return countNamed("HomingMissile") > 0; }, 4);
    until([&] { return warrior.curHealth < before; }, 3);
    const int d = EnemyStats::instance->GetSpawnDamageValue(3);
    EXPECT_FLOAT_EQ(before - warrior.curHealth, float(d - d / 100 * int(base().playerDefense)))
        << "a missile costs what an enemy strike of the level costs";

    const int kills = base().inPlayStockMonster;
    until(
        [&] {
            if (!enemy.damage.dieStatus) enemy.receiver()->isSkillAttack = true;
            return enemy.damage.dieStatus;
        },
        5);
    seconds(0.3);
    EXPECT_EQ(countNamed("RangedEnemy1"), 0);
    EXPECT_EQ(countNamed("GoldPickup"), 1);
    EXPECT_EQ(base().inPlayStockMonster, kills + 1) << "counted for the finish screen";
}

}  // namespace
}  // namespace eb
