/*
 * Checks the camera that follows the warrior: its clamping to the level's bounds, the zoom at
 * death, the music and the shake from skills. Apart from a table for the pure limit() function,
 * the tests run whole frames in a level and read the camera's position and orthographicSize.
 * Deaths are caused by setting health to 1 and raising the trap flag, and revivals need gold and
 * then time for the protection to end before the next trap can kill.
 */
#include "player/CameraFollow.h"
#include "platform/Render.h"
#include "player/WarriorFixture.h"

namespace eb::test {
namespace {

// With lo 10 and hi 0, a value of 5 lies below lo and gives 10, while 12 gives 0. The value 10 is
// not below lo, so it gives 0 as well.
TEST(CameraLimit, CrossedLimitsGiveTheLowerBelowItAndTheUpperOtherwise) {
    struct Case {
        float v, lo, hi, out;
    } cases[] = {{5, 0, 10, 5},  {-1, 0, 10, 0}, {11, 0, 10, 10},
                 {5, 10, 0, 10}, {12, 10, 0, 0}, {10, 10, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CameraFollow::limit(c.v, c.lo, c.hi), c.out)
            << c.v << " in " << c.lo << ".." << c.hi;
}

struct CameraInALevel : WarriorFixture {
    void configure() override { base().goGameStatus = 1; }
    void SetUp() override {
        WarriorFixture::SetUp();
        place({0, 1.6f});
        settle();
    }
    GameObject& camera() { return obj("Main Camera"); }
    float size() { return camera().getComponent<Camera>()->orthographicSize; }
};

// Bounds x -25..35, y -10..20; view 8.5 high, 8.5 x 16/9 wide, at 1280 x 720.
TEST_F(CameraInALevel, FollowsTheWarriorInsideTheBounds) {
    // Half the view's width is 8.5 x 1280 / 720, about 15.11. A warrior at x -20 therefore leaves
    // the camera at -9.89, and one at 30 leaves it at 19.89.
    const float half = 8.5f * 1280.0f / 720.0f;
    struct Case {
        Vec2 warrior;
        Vec2 camera;
    } cases[] = {{{0, 1.6f}, {0, 1.6f}},
                 {{-20, 1.6f}, {-25 + half, 1.6f}},
                 {{30, 1.6f}, {35 - half, 1.6f}},
                 {{0, 15}, {0, 20 - 8.5f}}};
    for (const Case& c : cases) {
        // Without gravity the warrior stays where it is placed, which matters for the case at
        // height 15.
        body().setGravityScale(0);
        place(c.warrior);
        frames(1);
        Vec2 at = camera().transform().position();
        EXPECT_NEAR(at.x, c.camera.x, 0.05f) << c.warrior.x << ", " << c.warrior.y;
        EXPECT_NEAR(at.y, c.camera.y, 0.05f) << c.warrior.x << ", " << c.warrior.y;
        EXPECT_FLOAT_EQ(size(), 8.5f);
    }
}

TEST_F(CameraInALevel, ZoomsInOnceAtDeathAndNotAgainAfterARevival) {
    auto& audio = *camera().getComponent<AudioSource>();
    EXPECT_TRUE(audio.isPlaying());
    float x = pos().x;
    p().curHealth = 1;
    p().hitByTrap = true;
    frames(3);
    ASSERT_TRUE(p().isDie);
    EXPECT_FALSE(audio.isPlaying()) << "the music stops at death";
    // The size jumps to 7 at death and shrinks from there, so a few frames later it is just below
    // 7.
    EXPECT_LT(size(), 7.0f);
    EXPECT_GT(size(), 6.8f);
    EXPECT_NEAR(camera().transform().position().x, x + 3.5f, 0.1f);
    seconds(2);
    EXPECT_LT(size(), 6.0f);
    base().inGameGold = 1000;
    p().ContinueGame();
    frames(1);
    EXPECT_FLOAT_EQ(size(), 8.5f);
    // Outlasts the revival protection, during which a trap would not hurt.
    seconds(5.5);
    p().curHealth = 1;
    p().hitByTrap = true;
    frames(2);
    ASSERT_TRUE(p().isDie);
    // The second death starts its zoom from 8.5, so after two frames the size is still above 8.
    EXPECT_GT(size(), 8.0f) << "no second jump to 7";
}

// After a fall the warrior dies at the level's start, and the camera zooms in on it there.
TEST_F(CameraInALevel, ZoomsInAfterAFallAsAfterAnyDeath) {
    place({-25, 12});  // into the fall-out zone
    frames(4);
    ASSERT_TRUE(p().isDie);
    EXPECT_LT(size(), 7.0f);
    EXPECT_GT(size(), 6.8f);
    seconds(1.5);
    EXPECT_LT(size(), 6.0f);
    // Taken from the current size, because the zoom is still going on and the half width shrinks
    // with it.
    const float half = size() * 1280.0f / 720.0f;
    // The start lies left of the bounds: the target keeps to their left edge.
    EXPECT_NEAR(camera().transform().position().x, -25 + half + 3.5f, 0.1f);

    base().inGameGold = 1000;
    p().ContinueGame();
    frames(2);
    EXPECT_FLOAT_EQ(size(), 8.5f);
    EXPECT_NEAR(camera().transform().position().y, pos().y, 0.05f) << "following the revived";
}

// The zoom sits to the right of the warrior, but the view never leaves the bounds, however
// close to their edge the warrior dies.
TEST_F(CameraInALevel, TheDeathZoomKeepsTheViewInsideTheBounds) {
    struct Case {
        Vec2 warrior;
        const char* where;
    } cases[] = {{{26, 1.6f}, "near the right edge"},
                 {{-20, 1.6f}, "near the left edge"},
                 {{0, 1.6f}, "in the middle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        place(c.warrior);
        settle();
        p().curHealth = 1;
        p().hitByTrap = true;
        frames(2);
        ASSERT_TRUE(p().isDie);
        // Checked frame by frame since size and position change together: a view that left the
        // bounds halfway and came back would pass a check at the end.
        for (int i = 0; i < 120; ++i) {
            frames(1);
            const Vec2 at = camera().transform().position();
            const float half = size() * 1280.0f / 720.0f;
            ASSERT_LE(at.x + half, 35 + 1e-3f) << "frame " << i;
            ASSERT_GE(at.x - half, -25 - 1e-3f) << "frame " << i;
            ASSERT_GE(at.y - size(), -10 - 1e-3f) << "frame " << i;
            ASSERT_LE(at.y + size(), 20 + 1e-3f) << "frame " << i;
        }
        // At size 7 the half width is 12.44. From x 0 the right edge lies near 3.5 + 12.44 =
        // 15.94, well inside 35, but from 26 it would lie near 41.94, so there the offset has to
        // give way.
        if (c.warrior.x == 0) {
            EXPECT_NEAR(camera().transform().position().x, pos().x + 3.5f, 0.1f)
                << "room enough: 3.5 units right of the warrior";
        }
        base().inGameGold = 1000;
        p().ContinueGame();
        seconds(Player::kProtectionSeconds + 0.2);
    }
}

TEST_F(CameraInALevel, PauseStopsTheMusicAndResumeRestartsIt) {
    auto& music = *camera().getComponent<AudioSource>();
    EXPECT_EQ(music.clip, "hub");
    EXPECT_TRUE(music.isPlaying());
    bool paused = true;
    // The hook captures the local by reference, so changing paused below changes its answer for
    // the next frame.
    RunHooks::levelPaused = [&] { return paused; };
    frames(1);
    EXPECT_FALSE(music.isPlaying());
    paused = false;
    frames(1);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(CameraInALevel, SkillButtonsShakeTheViewForAQuarterSecond) {
    // Lets the camera come to rest on the warrior before its position is taken as the base for the
    // shake.
    frames(2);
    Vec2 base = camera().transform().position();
    bar().Skill01();
    frames(1);
    EXPECT_FALSE(bar().skill1Shake);
    float moved = 0;
    // The largest movement over several frames is kept, because a single frame of a shake may
    // happen to lie close to the base.
    for (int i = 0; i < 12; ++i) {
        Vec2 at = camera().transform().position();
        EXPECT_LE(std::fabs(at.x - base.x), 0.25f + 0.3f);
        moved = std::max(moved, std::fabs(at.x - base.x) + std::fabs(at.y - base.y));
        frames(1);
    }
    EXPECT_GT(moved, 0.0f);

    // Skill 3's request waits for a frame in which skills are allowed.
    p().skillsAllowed = false;
    bar().skill3Shake = true;
    engine.frame(0.001);  // no physics step: the flag stays as set
    EXPECT_TRUE(bar().skill3Shake);
}

}  // namespace
}  // namespace eb::test
