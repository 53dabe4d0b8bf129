/*
 * Runs ranged enemies, with melee ones for comparison, in a fixture scene and checks their reach,
 * shot timing, damage, behaviour around a dead warrior and the bookkeeping of kills. Each test
 * calls load, which sets up the save, spawns the enemies and refills the list that enemy() and
 * muzzle() read, so load has to come first and may be called again for the next case of a table.
 * The tests then step the engine by frames, by seconds or until a condition holds, and judge by
 * animator flags, positions, health and save counters.
 */
#include "enemies/RangedEnemy.h"

#include <vector>

#include "enemies/EnemyFixture.h"
#include "enemies/EnemyHitReceiver.h"
#include "enemies/MeleeEnemy.h"
#include "support/ContentFields.h"

namespace eb {
namespace {

constexpr float kWalkY = 0.75f;  // the templates' bodies stand at this height on y = 0 ground

struct RangedEnemyTest : test::EnemyFixture {
    // The warrior at `warriorX`, level `level` (1-based) in the save, and `count` enemies of
    // `kind` at x = 0 patrolling from -5 to 5 (so that they stand still at first).
    void load(const char* kind, float warriorX, int count = 1, int level = 1,
              test::SpawnRow row = test::SpawnRow()) {
        // The qualifier is needed because this load hides the fixture's own method of the same
        // name.
        EnemyFixture::load(
            {warriorX, 1},
            [&](Scene&) {
                // The save counts levels from 0, so level 12 is stored as 11.
                save->currentLevelNumber = level - 1;
                save->playerDamage = 100;
                save->playerCritic = 0;
            },
            row);
        // References from an earlier load in the same test would otherwise stay in front, and
        // enemy() would return one of them.
        enemies.clear();
        for (int i = 0; i < count; ++i) {
            GameObject& e = spawn(kind, {0, kWalkY});
            test::setContentFields(*e.getComponent<PatrollingEnemy>(),
                                   {{"pos_1", 5}, {"pos_2", -5}, {"posY", kWalkY}});
            enemies.push_back(e.getComponentRef<PatrollingEnemy>());
        }
        frames(1);
    }
    // Needs a load with count of at least 1, since front() of an empty vector is undefined.
    PatrollingEnemy& enemy() { return *enemies.front(); }
    GameObject& muzzle() { return *enemy().gameObject().findChild("Muzzle"); }

    std::vector<Ref<PatrollingEnemy>> enemies;
};

TEST_F(RangedEnemyTest, StrikeDistanceOfEachKind) {
    struct Case {
        const char* kind;
        float warriorX;
        bool inReach;
    };
    // Distance 4 passes in front and fails at -4, which separates the direction from the distance.
    // The other rows put the melee reach between 2.4 and 4 and the ranged one between 4 and 6.
    const Case cases[] = {
        {"RangedEnemy", 4, true},  {"MeleeEnemy", 4, false},   {"MeleeEnemy", 2.4f, true},
        {"RangedEnemy", 6, false}, {"RangedEnemy", -4, false},  // behind it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " with the warrior at " << c.warriorX);
        load(c.kind, c.warriorX);
        EXPECT_EQ(enemy().warriorInReach(), c.inReach);
    }
}

// Hit boxes of the warrior and the pet touch the enemy's hit receiver and leave it again; only
// the warrior leaving the detection sends the enemy back to patrol, so it keeps striking.
TEST_F(RangedEnemyTest, HitBoxesLeavingTheEnemyDoNotEndItsAttack) {
    struct Case {
        const char* kind;
        float warriorX;  // in strike distance, in front
        const char* hitTag;
    };
    const Case cases[] = {{"RangedEnemy", 4, "PTAttack"},
                          {"RangedEnemy", 4, "PLAttack"},
                          {"RangedEnemy", 4, "PLSAttack"},
                          {"MeleeEnemy", 2.4f, "PTAttack"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " hit by " << c.hitTag);
        // The huge health keeps the enemy alive through every hit of the three breaths.
        load(c.kind, c.warriorX, 1, 1, {0, 1000000, 0});
        until([&] { return enemy().warriorInside(); }, 1);
        int strikes = 0;
        bool striking = false;
        for (int breath = 0; breath < 3; ++breath) {
            GameObject& box = hitBox(c.hitTag, enemy().transform().position());
            for (int frame = 0; frame < 150; ++frame) {  // 0.1 s of breath, then 2.4 s without
                // Frames 0 to 5 ran with the box, so removing it here ends a contact of six
                // frames, and the other 144 run without it.
                if (frame == 6) destroy(box);
                frames(1);
                const bool now = animBool(enemy().gameObject(), "S_Attack");
                // Counts the frames where the flag goes up, not those where it is up: off, on, on,
                // off, on gives 2.
                strikes += now && !striking;
                striking = now;
                ASSERT_TRUE(enemy().warriorInside()) << "breath " << breath << ", frame " << frame;
            }
        }
        EXPECT_GE(strikes, 2) << "it keeps striking at the warrior";
        EXPECT_LT(enemy().damage.curHealth, 1000000) << "the hits did land";
    }
}

TEST_F(RangedEnemyTest, TakesTheFirstRowOfTheSpawnTableInEveryLevel) {
    struct Case {
        const char* kind;
        float health, afterSkill;
    };
    // Level 12: row 11 has 900 health and 50 % defence, row 0 has 400 and none.
    for (const Case& c : {Case{"RangedEnemy", 400, 100}, Case{"MeleeEnemy", 900, 750}}) {
        SCOPED_TRACE(c.kind);
        load(c.kind, -60, 1, 12, {11, 900, 50});
        EXPECT_EQ(enemy().damage.sHealthValue, c.health);
        enemy().receiver()->isSkillAttack = true;  // 3 x 100, less the defence
        frames(1);
        // Without defence the whole 300 is lost, 400 - 300 = 100; with 50 % defence half of it is,
        // 900 - 150 = 750.
        EXPECT_EQ(enemy().damage.curHealth, c.afterSkill);
    }
}

TEST_F(RangedEnemyTest, ShootsFromTheMuzzleAQuarterSecondIntoEachShot) {
    load("RangedEnemy", 4);
    until([&] { return enemy().warriorInside(); }, 1);
    EXPECT_FALSE(muzzle().activeSelf());
    double first = until([&] { return animBool(enemy().gameObject(), "S_Attack"); });
    EXPECT_GT(first, 2.0) << "the first shot waits for the rate";
    EXPECT_FALSE(animBool(enemy().gameObject(), "S_Follow"));
    double fired = until([&] { return countNamed("HomingMissile") > 0; });
    // A condition is seen at the end of a frame, so a measured time may be off by up to one frame;
    // the 1e-6 absorbs rounding.
    EXPECT_NEAR(fired - first, RangedEnemy::kShotDelay, kFrame + 1e-6);
    EXPECT_TRUE(muzzle().activeSelf());
    GameObject* missile = engine.scene()->find("HomingMissile");
    ASSERT_NE(missile, nullptr);
    EXPECT_NEAR(missile->transform().position().x, muzzle().transform().position().x, 0.1f);
    EXPECT_NEAR(missile->transform().position().y, muzzle().transform().position().y, 0.1f);

    double next = until([&] { return !animBool(enemy().gameObject(), "S_Attack"); });
    EXPECT_NEAR(next - first, RangedEnemy::kShotSeconds, kFrame + 1e-6);
    EXPECT_TRUE(muzzle().activeSelf()) << "the marker stays shown between shots";
    next = until([&] { return animBool(enemy().gameObject(), "S_Attack"); });
    // The rate runs from the start of one shot to the start of the next, not from the end of the
    // first.
    EXPECT_NEAR(next - first, 2.0, kFrame + 1e-6);
    double hidden = until([&] { return !muzzle().activeSelf(); });
    EXPECT_NEAR(hidden - next, RangedEnemy::kMarkerHideDelay, kFrame + 1e-6);
}

TEST_F(RangedEnemyTest, WhileTheWarriorIsDeadOnlyTheMeleeEnemyStopsWalking) {
    for (const char* kind : {"RangedEnemy", "MeleeEnemy"}) {
        SCOPED_TRACE(kind);
        load(kind, -60);
        // Walking toward x = 0 and on: "S_Follow" is raised.
        test::setContentFields(enemy(), {{"pos_2", -20}});
        enemy().transform().setPosition({3, kWalkY});
        frames(2);
        // Without this the melee case could pass below with a flag that had never been raised.
        ASSERT_TRUE(animBool(enemy().gameObject(), "S_Follow"));
        warriorDead = true;
        frames(2);
        const bool ranged = std::string(kind) == "RangedEnemy";
        // The kinds differ in the flag, not in movement: the position check below expects both to
        // stand still.
        EXPECT_EQ(animBool(enemy().gameObject(), "S_Follow"), ranged);
        float x = enemy().transform().position().x;
        seconds(0.5);
        EXPECT_EQ(enemy().transform().position().x, x) << "it stands";
        warriorDead = false;
    }
}

TEST_F(RangedEnemyTest, EveryKillIsCountedAndDropsGold) {
    constexpr int kKills = 150;
    load("RangedEnemy", -60, kKills);
    // The achievement counter is compared with its value before the kills, so it need not start at
    // 0.
    const int achievement = save->achievementTemp[0];
    for (auto& e : enemies) e->receiver()->isSkillAttack = true;  // 300 of 400
    frames(1);
    EXPECT_EQ(save->inPlayStockMonster, kKills);
    EXPECT_EQ(save->achievementTemp[0], achievement + kKills);
    // With the frame already run this is about 0.217 s after death, still under 0.25; the next
    // 0.05 s brings it to about 0.267.
    seconds(0.2);
    EXPECT_EQ(countNamed("RangedEnemy"), kKills);
    seconds(0.05);
    EXPECT_EQ(countNamed("RangedEnemy"), 0) << "removed 0.25 s after dying";
    EXPECT_EQ(countNamed("GoldPickup"), kKills);
}

}  // namespace
}  // namespace eb
