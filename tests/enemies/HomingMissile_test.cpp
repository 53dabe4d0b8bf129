/*
 * Fires a homing missile at the real warrior and follows it to its end, once by contact and once
 * by running out of time. Each test polls frame by frame for the start of the burst, then for the
 * Ref turning null, and compares the two moments with the missile's own constants. Health and the
 * count of burst objects show that one missile hurts and bursts once.
 */
#include "enemies/HomingMissile.h"

#include <functional>

#include "player/WarriorFixture.h"
#include "state/StatTables.h"
#include "support/HeadlessRun.h"

namespace eb::test {
namespace {

// The missile against the real warrior of the small warrior level.
struct HomingMissileTest : WarriorFixture {
    void configure() override { base().playerDefense = 5; }
    Ref<HomingMissile> fire(Vec2 at) {
        GameObject* tpl = engine.templates().find("HomingMissile");
        EXPECT_NE(tpl, nullptr);
        return engine.scene()->instantiate(*tpl, at).getComponentRef<HomingMissile>();
    }
    double until(const std::function<bool()>& done, double limit) {
        test::runUntil(engine, done, limit);
        return engine.time();
    }
    int bursts() {
        int n = 0;
        for (auto& o : engine.scene()->objects()) n += !o->removed() && o->name == "MissileBurst";
        return n;
    }
};

TEST_F(HomingMissileTest, ChasesTheWarriorAndHurtsLikeAnEnemyStrike) {
    base().goGameStatus = 1;  // a level: enemy strikes cost the level's row
    // Damage is looked up by the current level number, so that row is the one to set; 250 - 2 x 5
    // leaves 240.
    EnemyStats::instance->sDamageValue[std::size_t(base().currentLevelNumber)] = 250;
    const Vec2 start = pos() + Vec2{-6, 3};
    Ref<HomingMissile> missile = fire(start);
    frames(1);
    seconds(0.5);
    Vec2 flown = missile->transform().position() - start;
    EXPECT_NEAR(flown.length(), HomingMissile::kSpeed * 0.5f, 0.1f);
    EXPECT_GT(flown.x, 0);
    EXPECT_LT(flown.y, 0) << "down toward the warrior as well";

    const float before = p().curHealth;
    double touched = until([&] { return missile->bursting(); }, 3);
    // The extra time lets a repeated hit show up while the burst is still playing.
    seconds(0.1);
    EXPECT_FLOAT_EQ(p().curHealth, before - 240) << "250 less 2 x 5 defence, once";
    double gone = until([&] { return !missile; }, 1);
    EXPECT_NEAR(gone - touched, HomingMissile::kBurstSeconds, kFrame + 1e-6);
    EXPECT_EQ(bursts(), 1);
    EXPECT_FLOAT_EQ(p().curHealth, before - 240);
}

TEST_F(HomingMissileTest, OneThatNeverArrivesBurstsAfterFiveAndAQuarterSeconds) {
    const double created = engine.time();
    // Starting 60 units away keeps the missile from reaching the warrior before its lifetime ends.
    Ref<HomingMissile> missile = fire(pos() + Vec2{-60, 0});
    // The warrior's strikes pass through it.
    GameObject& strike = engine.scene()->createObject("Strike");
    strike.tag = "PLAttack";
    strike.layer = PhysicsLayers::get().nameToLayer("PlayerAttack");
    strike.addComponent<BoxCollider2D>().isTrigger = true;
    frames(2);
    // The strike is laid over the missile once it is flying, and three frames give physics time to
    // report the overlap.
    strike.transform().setPosition(missile->transform().position());
    frames(3);
    EXPECT_FALSE(missile->bursting());
    double bursting = until([&] { return missile->bursting(); }, 6);
    EXPECT_NEAR(bursting - created, HomingMissile::kLifetime, 2 * kFrame);
    double gone = until([&] { return !missile; }, 1);
    // Both times count from creation, so the burst's length comes on top of the lifetime.
    EXPECT_NEAR(gone - created, HomingMissile::kLifetime + HomingMissile::kBurstSeconds,
                2 * kFrame);
    EXPECT_EQ(bursts(), 1);
}

}  // namespace
}  // namespace eb::test
