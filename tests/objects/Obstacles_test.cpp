#include <algorithm>

#include "objects/AnimatedTrap.h"
#include "objects/FireCannon.h"
#include "objects/FlyingTrap.h"
#include "objects/TrapReleaseZone.h"
#include "player/PlayerRules.h"
#include "player/WarriorFixture.h"
#include "run/LevelHud.h"

namespace eb::test {
namespace {

// The warrior level's floor has its top at y = 0 and the warrior stands at x = 0. Traps are
// dropped in from their templates, away from the warrior unless a test walks it over.
struct Obstacles : WarriorFixture {
    GameObject& drop(const std::string& tpl, Vec2 at) {
        GameObject* t = engine.templates().find(tpl);
        if (!t) throw std::runtime_error("no template " + tpl);
        return instantiate(*t, at);
    }
    std::vector<GameObject*> all(const std::string& name) {
        std::vector<GameObject*> found;
        for (const auto& o : engine.scene()->objects())
            if (!o->removed() && o->name == name) found.push_back(o.get());
        return found;
    }
    int count(const std::string& name) { return int(all(name).size()); }
    float trapHit() { return PlayerRules::trapDamage(p().maxHealth); }
};

TEST_F(Obstacles, AnimatedTrapsGoDownFirstThenKeepTheirBeat) {
    struct Case {
        const char* tpl;
        double period;
        const char* down;
        const char* up;
    };
    for (const Case& c : {Case{"Spikes", 2.0, "Obs_1_Down", "Obs_1_Up"},
                          Case{"Blade", 3.0, "Obs_2_Down", "Obs_2_Up"}}) {
        SCOPED_TRACE(c.tpl);
        GameObject& trap = drop(c.tpl, {40, 6});
        GameObject& hurt = *trap.findChild("Hurt");
        auto& anim = *trap.getComponent<Animator>();
        frames(1);
        EXPECT_EQ(anim.state(), c.down) << "the first switch, in the first frame";
        seconds(c.period - 0.1);
        EXPECT_EQ(trap.getComponent<AnimatedTrap>()->switches(), 1);
        seconds(0.2);
        EXPECT_EQ(anim.state(), c.up);
        EXPECT_TRUE(hurt.activeSelf()) << "the up state shows the hurt box";
        seconds(c.period);
        EXPECT_EQ(trap.getComponent<AnimatedTrap>()->switches(), 3);
        destroy(trap);
        frames(1);
    }
}

TEST_F(Obstacles, SpikesHurtOnlyWhileUp) {
    GameObject& spikes = drop("Spikes", {3, 0});
    frames(1);  // down
    const float full = p().curHealth;
    place({3, 1.6f});
    seconds(1.0);
    EXPECT_FLOAT_EQ(p().curHealth, full) << "sunk spikes are harmless";
    seconds(1.2);  // they rise under the warrior
    EXPECT_EQ(spikes.getComponent<Animator>()->state(), "Obs_1_Up");
    EXPECT_FLOAT_EQ(p().curHealth, full - trapHit());
}

TEST_F(Obstacles, ABladeHurtsAStandingWarriorOnlyAsItSwingsThrough) {
    const float full = p().curHealth;
    drop("Blade", {3, 6});  // its hinge 6 units above the floor, as the levels hang it
    place({3, 1.6f});
    frames(6);  // the first swing starts at once
    EXPECT_FLOAT_EQ(p().curHealth, full - trapHit());
    place({-6, 1.6f});
    seconds(1.0);
    place({3, 1.6f});  // under it again while it rests at the side
    seconds(1.0);
    EXPECT_FLOAT_EQ(p().curHealth, full - trapHit()) << "a resting blade is harmless";
    seconds(1.2);  // the swing back at 3 s
    EXPECT_FLOAT_EQ(p().curHealth, full - 2 * trapHit());
}

TEST_F(Obstacles, ACannonWithFourDirectionsShootsFourBallsInOneFrame) {
    GameObject& cannon = drop("FireCannonRight", {10, 1});
    auto& fire = *cannon.getComponent<FireCannon>();
    fire.forwardUp = fire.forwardLeft = fire.forwardDown = true;
    const Vec2 centre = cannon.transform().position();
    seconds(2.9);
    EXPECT_EQ(count("FireBall"), 0) << "the first volley leaves after 3 s";
    for (int i = 0; i < 12 && count("FireBall") == 0; ++i) frames(1);
    auto balls = all("FireBall");
    ASSERT_EQ(balls.size(), 4u);
    EXPECT_TRUE(cannon.getComponent<Animator>()->getBool("fireOpen"));
    const Vec2 dirs[] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};  // up, left, right, down
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Vec2 off = balls[i]->transform().position() - centre;
        Vec2 v = balls[i]->getComponent<Rigidbody2D>()->velocity();
        EXPECT_NEAR(off.x, dirs[i].x * 0.7f, 0.2f);
        EXPECT_NEAR(off.y, dirs[i].y * 0.7f, 0.2f);
        EXPECT_NEAR(v.x, dirs[i].x * 8.0f, 0.5f) << "an impulse of 8 on a ball of mass 1";
        EXPECT_NEAR(v.y, dirs[i].y * 8.0f, 0.5f);
    }
    seconds(1.05);
    EXPECT_FALSE(cannon.getComponent<Animator>()->getBool("fireOpen")) << "open for a second";
    EXPECT_EQ(count("FireBall"), 3) << "the down ball has met ground";
}

TEST_F(Obstacles, AFireBallBurstsOnTheWarriorAndLingersATenth) {
    const float full = p().curHealth;
    GameObject& ball = drop("FireBall", {4, 1.6f});
    ball.getComponent<Rigidbody2D>()->setVelocity({-8, 0});
    for (int i = 0; i < 30 && count("FireBurst") == 0; ++i) frames(1);
    ASSERT_EQ(count("FireBurst"), 1) << "the burst comes at once";
    EXPECT_EQ(count("FireBall"), 1) << "the ball is still there";
    seconds(0.15);
    EXPECT_EQ(count("FireBall"), 0);
    EXPECT_FLOAT_EQ(p().curHealth, full - trapHit());

    // Ground ends a ball at once, with its burst.
    ObjRef low = drop("FireBall", {20, 2}).ref();
    low->getComponent<Rigidbody2D>()->setVelocity({0, -8});
    const int bursts = count("FireBurst");
    for (int i = 0; i < 30 && low; ++i) frames(1);
    EXPECT_FALSE(low);
    EXPECT_EQ(count("FireBurst"), bursts + 1);
}

TEST_F(Obstacles, AFireBallFallsSilentInPauseAndRoarsAgainAfter) {
    LevelHud& menu = engine.scene()->createObject("Menu").addComponent<LevelHud>();
    auto& audio = static_cast<SilentAudio&>(engine.audio());
    auto roars = [&] {
        return std::count_if(audio.played.begin(), audio.played.end(),
                             [](const SilentAudio::Played& s) { return s.clip == "fireball"; });
    };
    GameObject& ball = drop("FireBall", {30, 8});
    ball.getComponent<Rigidbody2D>()->setVelocity({0, 0});
    frames(2);
    EXPECT_EQ(roars(), 1) << "the first unpaused frame";
    menu.pauseStatus = true;
    frames(3);
    menu.pauseStatus = false;
    frames(2);
    EXPECT_EQ(roars(), 2) << "again after the pause";
}

TEST_F(Obstacles, AZoneReleasesItsFlyingTrapOnceAndGoesASecondLater) {
    GameObject& trap = drop("FlyingTrap", {33, 1.6f});
    GameObject& zone = drop("TrapZone", {4, 1.6f});
    zone.getComponent<TrapReleaseZone>()->releasedTrap = trap.ref();
    frames(2);
    EXPECT_FALSE(trap.activeSelf()) << "hidden until the zone is entered";
    const float full = p().curHealth;

    place({4, 1.6f});
    frames(2);
    EXPECT_TRUE(trap.activeSelf());
    EXPECT_TRUE(zone.getComponent<TrapReleaseZone>()->obsInfo);
    const float x0 = trap.transform().position().x;
    place({-6, 1.6f});  // out of the zone, and back in
    frames(3);
    place({4, 1.6f});
    frames(3);
    EXPECT_NEAR(trap.transform().position().x, x0 - 10.0f * 6.0f / 60.0f, 0.05f)
        << "10 units/s to the left";
    EXPECT_EQ(count("FlyingTrap"), 1) << "shown once";
    seconds(0.95);
    EXPECT_EQ(count("TrapZone"), 0) << "a second after the first entry";

    // It reaches the warrior, bursts a tenth later and is gone.
    place({trap.transform().position().x - 5.0f, 1.6f});  // clear of the keys
    for (int i = 0; i < 60 && count("Spark") == 0; ++i) frames(1);
    EXPECT_EQ(count("FlyingTrap"), 0);
    EXPECT_EQ(count("Spark"), 1);
    EXPECT_FLOAT_EQ(p().curHealth, full - trapHit());
}

TEST_F(Obstacles, ABarrelBurstsWhereItLandsOrWhereItMeetsTheWarrior) {
    GameObject& onGround = drop("PowderBarrel", {20, 4});
    onGround.setActive(true);
    for (int i = 0; i < 90 && count("BarrelBurst") == 0; ++i) frames(1);
    ASSERT_EQ(count("BarrelBurst"), 1);
    EXPECT_EQ(count("PowderBarrel"), 0);
    EXPECT_NEAR(all("BarrelBurst")[0]->transform().position().y, -0.5f, 0.35f)
        << "half a unit under the barrel, which lands at y = 0";

    seconds(1.0);  // the first burst is over
    const float full = p().curHealth;
    ObjRef onWarrior = drop("PowderBarrel", {0, 6}).ref();
    onWarrior->setActive(true);
    Vec2 at{};
    for (int i = 0; i < 90 && onWarrior; ++i) {
        at = onWarrior->transform().position();
        frames(1);
    }
    ASSERT_EQ(count("BarrelBurst"), 1);
    EXPECT_GT(at.y, 2.0f) << "met above the ground, on the warrior";
    EXPECT_NEAR(all("BarrelBurst")[0]->transform().position().y, at.y - 1.5f, 0.35f);
    EXPECT_FLOAT_EQ(p().curHealth, full - trapHit());
}

// Nothing flying vanishes in mid-air: a fire ball and a released flying trap fly on through the
// open air until they are 4 units past the level's camera bounds, and go only then.
TEST_F(Obstacles, FireBallsAndFlyingTrapsGoOnlyOnceTheyHaveLeftTheLevel) {
    // The warrior level's camera bounds run from x -25 to 35 and from y -10 to 20.
    struct Case {
        const char* tpl;
        Vec2 at;
        double gone;  // seconds to 4 units past the edge
    };
    const Case cases[] = {
        {"FireBall", {-10, 10}, (39.0 + 10.0) / 8.0},    // flies right at 8 units/s
        {"FlyingTrap", {30, 10}, (30.0 + 29.0) / 10.0},  // flies left at 10 units/s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tpl);
        ObjRef flyer = drop(c.tpl, c.at).ref();
        flyer->setActive(true);  // a flying trap waits hidden for its zone
        if (auto* body = flyer->getComponent<Rigidbody2D>()) body->setVelocity({8, 0});
        seconds(c.gone - 0.3);
        ASSERT_TRUE(flyer) << "still flying, in sight or nearly";
        EXPECT_EQ(count("FireBurst") + count("Spark"), 0) << "no burst in the air";
        seconds(0.5);
        EXPECT_FALSE(flyer);
        EXPECT_EQ(count("FireBurst") + count("Spark"), 0) << "none out of sight either";
    }
}

}  // namespace
}  // namespace eb::test
