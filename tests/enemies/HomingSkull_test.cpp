/*
 * Checks how a skull chases the warrior, when it hangs still and which hits burst it. Each load
 * builds a fresh arena with a fight status and one skull, so a test can call it repeatedly to try
 * several cases. The tests then switch the warrior's death, the fight's outcome or a tagged hit
 * box and watch the skull's position, facing and removal.
 */
#include "enemies/HomingSkull.h"

#include <set>

#include "enemies/BossFightStatus.h"
#include "enemies/EnemyFixture.h"

namespace eb {
namespace {

struct HomingSkullTest : test::EnemyFixture {
    // The warrior at `warriorAt`, a fight-status stand-in and one skull at `skullAt`.
    void load(Vec2 warriorAt, Vec2 skullAt) {
        EnemyFixture::load(warriorAt, [&](Scene& s) {
            fight = &s.createObject("Fight").addComponent<BossFightStatus>();
        });
        // The skull is spawned after the base load, because spawn puts it into the engine's
        // current scene.
        skull = spawn("HomingSkull", skullAt).getComponentRef<HomingSkull>();
        frames(1);
    }
    Vec2 at() { return skull->transform().position(); }

    BossFightStatus* fight = nullptr;
    Ref<HomingSkull> skull;
};

TEST_F(HomingSkullTest, FliesAtTheWarriorAtItsOwnSpeedFacingIt) {
    std::set<float> speeds;
    // Speed differs from skull to skull, so twelve are made; the set fails if 3, 4 or 5 is missing
    // or another value appears.
    for (int i = 0; i < 12; ++i) {
        load({-20, 6}, {0, 6});
        speeds.insert(skull->speed());
        EXPECT_LT(skull->transform().localScale().x, 0) << "the warrior is to the left";
        float x0 = at().x;
        seconds(1);
        EXPECT_NEAR(x0 - at().x, skull->speed(), 0.1f);
        EXPECT_NEAR(at().y, 6, 1e-4);
    }
    EXPECT_EQ(speeds, (std::set<float>{3, 4, 5}));

    load({10, 10}, {0, 6});
    EXPECT_GT(skull->transform().localScale().x, 0);
    seconds(0.5);
    // The start distance is the root of 10² + 4², about 10.77. At speed 4 a straight flight leaves
    // about 8.77 after half a second; a detour would leave more.
    Vec2 d = Vec2{10, 10} - at();
    EXPECT_NEAR(d.length(), std::sqrt(116.0f) - skull->speed() * 0.5f, 0.1f) << "straight at it";
}

TEST_F(HomingSkullTest, HangsStillWhileTheWarriorIsDeadOrTheFightIsWonAndResumesAfterRevival) {
    load({-20, 6}, {0, 6});
    seconds(0.5);
    warriorDead = true;
    float x = at().x;
    seconds(1);
    EXPECT_EQ(at().x, x) << "warrior dead";
    warriorDead = false;
    seconds(0.5);
    EXPECT_NEAR(x - at().x, skull->speed() * 0.5f, 0.1f) << "revived: it comes on again";

    fight->isFinisBoss = true;
    x = at().x;
    // The warrior crosses to the other side, so a skull that still tracked it would have to turn
    // right.
    warrior->transform().setPosition({20, 6});
    seconds(1);
    EXPECT_EQ(at().x, x) << "fight won";
    EXPECT_LT(skull->transform().localScale().x, 0) << "it does not even turn";
}

TEST_F(HomingSkullTest, AnyHitOfTheWarriorOrThePetKnocksItAwayAndBurstsIt) {
    struct Case {
        const char* tag;
        bool bursts;
    };
    for (const Case c : {Case{"PLAttack", true}, Case{"PTAttack", true}, Case{"PLSAttack", true},
                         Case{"SAttack", false}, Case{"Ground", false}}) {
        SCOPED_TRACE(c.tag);
        load({-3, 6}, {0, 6});
        hitBox(c.tag, at());
        frames(2);
        if (!c.bursts) {
            EXPECT_FALSE(skull->bursting());
            seconds(0.5);
            EXPECT_TRUE(skull);
            continue;
        }
        ASSERT_TRUE(skull->bursting());
        double struck = engine.time();
        // The box sits right on the skull, so the push direction follows from the warrior's place
        // at x = -3.
        EXPECT_GT(skull->getComponent<Rigidbody2D>()->velocity().x, 5) << "away from the warrior";
        float x = at().x;
        frames(3);
        // A chasing skull would move left here, so a growing x shows that the knock has replaced
        // the chase.
        EXPECT_GT(at().x, x) << "no longer chasing";
        double gone = until([&] { return !skull; }, 1);
        EXPECT_NEAR(gone - struck, HomingSkull::kBurstSeconds, kFrame + 1e-6);
        EXPECT_EQ(countNamed("SkullBurst"), 1);
    }
}

TEST_F(HomingSkullTest, TwoHitsInOneStepMakeOneBurst) {
    load({-3, 6}, {0, 6});
    // Both boxes overlap the skull from the same frame, so the second hit must not start another
    // burst.
    hitBox("PLAttack", at());
    hitBox("PTAttack", at());
    seconds(0.5);
    EXPECT_FALSE(skull);
    EXPECT_EQ(countNamed("SkullBurst"), 1);
}

}  // namespace
}  // namespace eb
