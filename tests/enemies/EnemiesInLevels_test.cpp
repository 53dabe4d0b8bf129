// The melee enemies as the shipped levels place them: patrol, the pet's aim at them and their
// strike, played in the level scene itself rather than in a fixture that sets what the levels
// must set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/EnemyHitReceiver.h"
#include "enemies/MeleeEnemy.h"
#include "flow/SceneFixture.h"
#include "platform/Physics.h"
#include "player/Pet.h"
#include "player/Player.h"

namespace eb {
namespace {

struct EnemiesInLevels : test::SceneFixture {
    void openLevel(int index) {
        withSave([&](SaveState& b) {
            b.currentLevelNumber = index;
            b.goGameStatus = 1;
        });
        open("LGAME");
        ASSERT_TRUE(Player::instance);
    }
    // The melee enemies of the level on show.
    std::vector<MeleeEnemy*> enemies() {
        std::vector<MeleeEnemy*> out;
        for (const auto& o : engine.scene()->objects())
            if (auto* e = o->getComponent<MeleeEnemy>();
                e && o->activeInHierarchy() && !o->removed())
                out.push_back(e);
        return out;
    }
    Player& warrior() { return *Player::instance; }
    // Stands the warrior on the ground at x, facing right.
    void standWarriorAt(float x, float groundY) {
        Player& w = warrior();
        if (w.facingLeft) w.flip();
        w.transform().setPosition({x, groundY + 1.65f});
        w.getComponent<Rigidbody2D>()->setVelocity({0, 0});
        frames(30);
    }
    static float groundOf(const MeleeEnemy& e) { return e.walkHeight() - 0.75f; }
};

// Every enemy walks its whole stretch at 3 units per second, at the height of its ground, and
// never stands still at x = 0 (its first target) in the middle of it. Levels 6, 11 and 21 had
// stretches around x = 0.
struct EnemyPatrolInLevel : EnemiesInLevels, ::testing::WithParamInterface<int> {};

TEST_P(EnemyPatrolInLevel, EndToEndAtThreeUnitsPerSecond) {
    openLevel(GetParam());
    // Out of the way: nothing to chase.
    warrior().gameObject().setActive(false);
    const std::vector<MeleeEnemy*> all = enemies();
    ASSERT_FALSE(all.empty());
    struct Track {
        float lo = 1e9f, hi = -1e9f;
        std::vector<float> speeds;
        float worstY = 0.0f;
    };
    std::vector<Track> tracks(all.size());
    std::vector<float> last(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) last[i] = all[i]->transform().position().x;
    for (int f = 0; f < 60 * 9; ++f) {
        frames(1);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Vec2 at = all[i]->transform().position();
            Track& t = tracks[i];
            t.lo = std::min(t.lo, at.x);
            t.hi = std::max(t.hi, at.x);
            t.speeds.push_back(std::fabs(at.x - last[i]) / float(kFrame));
            if (f > 30) t.worstY = std::max(t.worstY, std::fabs(at.y - all[i]->walkHeight()));
            last[i] = at.x;
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const MeleeEnemy& e = *all[i];
        Track& t = tracks[i];
        SCOPED_TRACE(e.gameObject().name);
        EXPECT_LE(t.lo, e.patrolLeft() + 0.01f);
        EXPECT_GE(t.hi, e.patrolRight() - 0.01f);
        std::sort(t.speeds.begin(), t.speeds.end());
        EXPECT_NEAR(t.speeds[t.speeds.size() / 2], 3.0f, 0.05f) << "median speed";
        EXPECT_GT(t.speeds[t.speeds.size() / 10], 2.9f) << "hardly ever slower";
        EXPECT_LT(t.worstY, 0.05f) << "walks at its ground's height";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyPatrolInLevel, ::testing::Values(0, 5, 10, 20, 23),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

// Standing on an enemy's floor and facing it, the warrior's probe sees it and the pet breathes
// at it every five seconds, each shot reaching the enemy.
TEST_F(EnemiesInLevels, PetBreathesAtAnEnemyOnTheWarriorsFloorEveryFiveSeconds) {
    openLevel(0);
    std::vector<MeleeEnemy*> all = enemies();
    ASSERT_FALSE(all.empty());
    MeleeEnemy& enemy = *all.front();
    enemy.damage.setMaxHealth(1e7f);  // shots land, nobody dies
    Pet* pet = nullptr;
    for (const auto& o : engine.scene()->objects())
        if (auto* p = o->getComponent<Pet>(); p && o->activeInHierarchy()) pet = p;
    ASSERT_NE(pet, nullptr);
    warrior().curHealth = 1e7f;

    // Both held in the middle of the enemy's stretch, the warrior 2.2 units left of the enemy
    // (in reach of the probe's 3 units), whatever the hits and the patrol would do.
    const float mid = (enemy.patrolRight() + enemy.patrolLeft()) / 2;
    const Vec2 enemyAt{mid + 1.1f, enemy.walkHeight()};
    standWarriorAt(mid - 1.1f, groundOf(enemy));
    const Vec2 warriorAt = warrior().transform().position();
    auto hold = [&] {
        enemy.transform().setPosition(enemyAt);
        warrior().transform().setPosition(warriorAt);
    };
    hold();
    std::vector<double> shots, landed;
    bool wasFiring = pet->breathing();
    engine.afterPhysicsStep = [&] {
        if (EnemyHitReceiver* r = enemy.receiver();
            r && r->isPetAttack && (landed.empty() || engine.time() - landed.back() > 1))
            landed.push_back(engine.time());
    };
    for (int f = 0; f < 60 * 16 && shots.size() < 3; ++f) {
        frames(1);
        hold();
        if (pet->breathing() && !wasFiring) shots.push_back(engine.time());
        wasFiring = pet->breathing();
    }
    frames(12);  // the last shot reaches the enemy
    engine.afterPhysicsStep = nullptr;
    EXPECT_TRUE(warrior().petTargetAhead);
    ASSERT_EQ(shots.size(), 3u);
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], 5.0, 0.1) << "shot " << i + 1;
    EXPECT_EQ(landed.size(), shots.size());
}

// An enemy that has walked onto the warrior's own x still finds it in front and strikes.
TEST_F(EnemiesInLevels, AnEnemyStandingInsideTheWarriorStrikesIt) {
    openLevel(0);
    std::vector<MeleeEnemy*> all = enemies();
    ASSERT_FALSE(all.empty());
    MeleeEnemy& enemy = *all.front();
    // Without the pet, whose shot ending in the enemy would send it back to patrol.
    for (const auto& o : engine.scene()->objects())
        if (o->getComponent<Pet>()) o->setActive(false);
    const float x = (enemy.patrolRight() + enemy.patrolLeft()) / 2;
    enemy.transform().setPosition({x, enemy.walkHeight()});
    standWarriorAt(x, groundOf(enemy));
    const float health = warrior().curHealth;
    bool struck = false;
    engine.afterPhysicsStep = [&] { struck = struck || warrior().struckByEnemy; };
    for (int f = 0; f < 60 * 4 && !struck; ++f) {
        frames(1);
        // Keep them one inside the other, whatever the strike's shift did.
        warrior().transform().setPosition(
            {enemy.transform().position().x, groundOf(enemy) + 1.65f});
    }
    engine.afterPhysicsStep = nullptr;
    frames(2);
    EXPECT_TRUE(struck);
    EXPECT_LT(warrior().curHealth, health);
}

}  // namespace
}  // namespace eb
