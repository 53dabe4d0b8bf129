/*
 * Drives the warrior through a small headless level with queued controls, then compares its
 * position, speed, counters and animator flags with the expected movement numbers. Before a test
 * body runs, the fixture steps the warrior until it stands on the floor at x = 0. Tests reach the
 * wall or the air by placing the warrior there directly. Some sample through afterPhysicsStep,
 * because frames of 1/60 s and physics steps of 0.02 s do not line up; that hook holds references
 * to locals, so it is cleared before they go out of scope.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "content/LevelCheck.h"
#include "game/Movement.h"
#include "player/WarriorFixture.h"

namespace eb::test {
namespace {

using PlayerMovement = WarriorFixture;

TEST_F(PlayerMovement, StandsOnTheFloorWithBothGroundAndWallProbesRight) {
    EXPECT_TRUE(p().isGrounded);
    EXPECT_FALSE(p().isWall);
    EXPECT_NEAR(pos().y, 1.6f, 0.05f);
}

// The warrior falls under the pull that the level checker and the level tools count with:
// the world's gravity and the body's gravity scale both come from content/movement.json, and
// the warrior template takes its scale from there too, also after a skill's hold is let go.
TEST_F(PlayerMovement, FallsUnderTheSharedGravityOfTheMovementNumbers) {
    const WarriorMovement& moves = warriorMovement();
    // The comparisons below rest on the loaded numbers, so any loading error ends the test here.
    // Comparing with an empty list prints the messages themselves.
    ASSERT_EQ(moves.errors, std::vector<std::string>{});
    EXPECT_FLOAT_EQ(PhysicsWorld::gravity(), moves.gravity);
    EXPECT_FLOAT_EQ(body().gravityScale, moves.gravityScale);
    EXPECT_NEAR(warriorMoves().gravityStep, moves.warriorGravity() * 0.02, 1e-4)
        << "the checker measures the same pull";
    place({0, 6});
    body().setVelocity({0, 0});
    // One frame lets the fall begin, so v0 comes from a body already in flight and only the change
    // in speed is measured.
    frames(1);
    const float v0 = body().velocity().y;
    seconds(0.2);  // ten physics steps, give or take the frame's share of one
    EXPECT_NEAR(body().velocity().y - v0, -moves.warriorGravity() * 0.2f,
                moves.warriorGravity() * 0.02f);
}

TEST_F(PlayerMovement, JumpThenAirJumpThenNothingUntilGround) {
    float startY = pos().y;
    tap("Jump");
    EXPECT_EQ(p().jumpsTaken(), 1);
    EXPECT_TRUE(anim().getBool("pJump"));
    EXPECT_GT(body().velocity().y, 11.0f);  // 13, less a few steps of gravity
    EXPECT_LE(body().velocity().y, 13.0f);

    // The wait keeps the next press clear of the minimum gap between jumps, so that later the
    // third press is refused for the count and not for coming early.
    seconds(0.4);
    tap("Jump");
    EXPECT_EQ(p().jumpsTaken(), 2);
    EXPECT_TRUE(anim().getBool("pDJump"));
    EXPECT_GT(body().velocity().y, 7.0f);
    EXPECT_LE(body().velocity().y, 9.0f);

    seconds(0.4);
    float before = body().velocity().y;
    tap("Jump");
    EXPECT_LT(body().velocity().y, before) << "a third jump must not lift the warrior";

    float peak = pos().y;
    // At most 200 frames, about 3.3 s, so a warrior that never lands fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 200 && !p().isGrounded; ++i) {
        frames(1);
        peak = std::max(peak, pos().y);
    }
    EXPECT_TRUE(p().isGrounded);
    EXPECT_EQ(p().jumpsTaken(), 0);
    EXPECT_FALSE(anim().getBool("pJump"));
    EXPECT_GT(peak - startY, 4.0f);  // about 3.2 from the jump and 1.5 more from the air jump

    tap("Jump");
    EXPECT_EQ(p().jumpsTaken(), 1) << "both jumps again after landing";
}

TEST_F(PlayerMovement, ARequestWithinTheJumpRateIsDroppedNotQueued) {
    tap("Jump");
    // A tap takes three frames itself, so the second press comes seven frames, about 0.12 s, after
    // the first.
    frames(4);  // about 0.1 s after the jump
    tap("Jump");
    EXPECT_EQ(p().jumpsTaken(), 1);
    // The count alone would also hold while a request was still waiting, so the request flag is
    // checked too.
    EXPECT_FALSE(p().jumpRequested());
    seconds(0.4);
    EXPECT_EQ(p().jumpsTaken(), 1) << "the dropped request must not fire later";
    EXPECT_FALSE(anim().getBool("pDJump"));
    tap("Jump");
    EXPECT_EQ(p().jumpsTaken(), 2);
}

TEST_F(PlayerMovement, FallingOffWithoutJumpingKeepsTheFullFirstJump) {
    place({5, 9});
    // The ground probe needs frames to notice the move, as placing the warrior changes just its
    // position and speed.
    frames(6);
    ASSERT_FALSE(p().isGrounded);
    tap("Jump");
    EXPECT_EQ(p().jumpsTaken(), 1);
    EXPECT_GT(body().velocity().y, 11.0f);
}

TEST_F(PlayerMovement, RunsAtFullSpeedForAnyDeflectionAndTurns) {
    // The smallest deflection must give the same 10.5 * 0.02 = 0.21 units a step as the full one;
    // the sign of the stick sets just the direction and the mirrored x scale.
    struct Case {
        float stick;
        float perStep;  // units per physics step
        float scaleX;
    } cases[] = {{0.01f, 10.5f * 0.02f, 1}, {1.0f, 10.5f * 0.02f, 1}, {-0.3f, -10.5f * 0.02f, -1}};
    for (const Case& c : cases) {
        place({0, 1.6f});
        settle();
        std::vector<float> xs;
        engine.afterPhysicsStep = [&] { xs.push_back(pos().x); };
        stick(c.stick);
        seconds(0.5);
        stick(0);
        frames(2);
        engine.afterPhysicsStep = nullptr;
        // Half a second holds about 25 steps, so indexes 9 and 10 exist and lie some 0.2 s into
        // the run, past its start.
        ASSERT_GT(xs.size(), 20u);
        EXPECT_NEAR(xs[10] - xs[9], c.perStep, 1e-3f) << "stick " << c.stick;
        EXPECT_EQ(p().transform().localScale().x, c.scaleX);
        EXPECT_EQ(p().facingLeft, c.scaleX < 0);
    }
}

TEST_F(PlayerMovement, WallSlideHoldsTheFallAndRefusesStrikesAndSkills) {
    // A short push turns the warrior towards the wall at x = -15, and the facing stays after the
    // stick is let go.
    stick(-1);
    frames(2);
    stick(0);
    place({-13.9f, 12});
    seconds(0.6);
    EXPECT_TRUE(p().isWall);
    EXPECT_TRUE(p().wallSliding());
    EXPECT_TRUE(anim().getBool("pWall"));
    // A jump of 13 that rises 3.2 units means a pull of about 26, so a free fall would reach some
    // 16 units per second in 0.6 s.
    EXPECT_GT(body().velocity().y, -3.0f) << "drag 10 slows the slide";
    EXPECT_FALSE(p().skillsAllowed);

    down("Fire");
    seconds(0.2);
    EXPECT_EQ(p().comboStep(), 0);
    EXPECT_FALSE(p().airAttacking());
    up("Fire");
    bar().Skill01();
    EXPECT_FALSE(bar().skill1Cooling) << "no cool-down starts for a refused skill";
}

TEST_F(PlayerMovement, WallJumpLiftsByAGrowingStepForThreeTenthsOfASecond) {
    stick(-1);
    frames(2);
    stick(0);
    place({-13.9f, 8});
    seconds(0.3);
    ASSERT_TRUE(p().wallSliding());
    std::vector<float> lifts;
    std::vector<float> ys;
    engine.afterPhysicsStep = [&] {
        if (p().wallLifting()) lifts.push_back(p().wallLift());
        ys.push_back(pos().y);
    };
    tap("Jump");
    seconds(0.5);
    engine.afterPhysicsStep = nullptr;
    // A lift of 0.3 s is 15 steps; at least 12 are needed for the ten growing values and the held
    // one after them.
    ASSERT_GE(lifts.size(), 12u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(lifts[i], 0.1f * float(i + 1), 1e-4f);
    EXPECT_FLOAT_EQ(lifts.back(), 1.0f);
    EXPECT_LE(lifts.size(), 17u);  // 0.3 s of 0.02 s steps, give or take a frame
    // The lifts 0.1 to 1.0 sum to 5.5, and some five more at 1.0 bring the sum to about 10.5. The
    // slide before the jump has already cost a little height.
    EXPECT_GT(*std::max_element(ys.begin(), ys.end()) - 8.0f, 8.0f);
    EXPECT_FALSE(p().wallLifting());
    EXPECT_FALSE(p().wallProbeSuspended());
    EXPECT_TRUE(p().dashAllowed());
    EXPECT_NEAR(pos().x, -13.9f, 0.05f) << "a wall jump gives no horizontal push";
}

TEST_F(PlayerMovement, DashIsAStraightLineOf25UnitsPerSecondFor035Seconds) {
    place({-10, 6});  // in the air: the height is held all the same
    frames(1);
    float y = pos().y;
    float x = pos().x;
    tap("Dash");
    EXPECT_TRUE(p().dashing());
    EXPECT_TRUE(anim().getBool("pSpeed"));
    EXPECT_TRUE(obj("Player/DashTrailR").activeSelf());
    EXPECT_FALSE(obj("Player/DashTrailL").activeSelf());
    tap("Jump");  // used up, but the dash holds the line
    EXPECT_EQ(p().jumpsTaken(), 1);
    EXPECT_NEAR(pos().y, y, 0.02f);
    seconds(0.4);
    EXPECT_FALSE(p().dashing());
    EXPECT_FALSE(obj("Player/DashTrailR").activeSelf());
    // 0.35 s at 25 units per second is 8.75 units; the bounds of 8.5 and 10 allow for whole steps
    // and frames.
    EXPECT_GE(pos().x - x, 25.0f * 0.34f);
    EXPECT_LE(pos().x - x, 25.0f * 0.40f);
}

TEST_F(PlayerMovement, DashStopsAtAWallAndRepeatsEveryHalfSecondWhileHeld) {
    auto& audio = static_cast<SilentAudio&>(engine.audio());
    stick(-1);
    frames(2);
    stick(0);
    // A free dash of 8.75 units from here would end near x = -19.75, well beyond the wall.
    place({-11, 1.6f});
    settle();
    audio.played.clear();
    down("Dash");
    seconds(0.9);
    up("Dash");
    frames(30);
    EXPECT_GT(pos().x, -14.2f) << "the dash must not pass into the wall";
    EXPECT_LT(pos().x, -13.6f);

    place({-10, 1.6f});
    stick(1);
    frames(2);
    stick(0);
    settle();
    audio.played.clear();
    down("Dash");
    seconds(0.9);
    up("Dash");
    long dashes = std::count_if(audio.played.begin(), audio.played.end(),
                                [](const SilentAudio::Played& s) { return s.clip == "dash"; });
    EXPECT_EQ(dashes, 2);  // at 0 and 0.5 s
}

// The order of the calls matters: 12 sets the position that the unknown levels 30 and -1 must then
// hand back.
TEST_F(PlayerMovement, StartPositionFollowsTheLevelAndIgnoresUnknownLevels) {
    EXPECT_EQ(p().startPositionFor(12), (Vec2{-75.8f, -13.83f}));
    EXPECT_EQ(p().startPositionFor(30), (Vec2{-75.8f, -13.83f})) << "keeps the previous one";
    EXPECT_EQ(p().startPositionFor(-1), (Vec2{-75.8f, -13.83f}));
    EXPECT_EQ(p().startPositionFor(22), (Vec2{-75.88f, 10.05f}));
}

struct PlayerInALevel : WarriorFixture {
    // Leaves 55 gold from an earlier run in the save before the warrior's first frame, so the test
    // can see its start clear the counter.
    void configure() override {
        base().goGameStatus = 1;
        base().currentLevelNumber = 3;
        base().inPlayStockGold = 55;
    }
};

TEST_F(PlayerInALevel, StartsAtTheLevelsStartPointWithFreshRunCounters) {
    EXPECT_EQ(p().levelNumber(), 3);
    EXPECT_NEAR(p().startPosition().x, -75.87f, 1e-4f);
    EXPECT_NEAR(p().startPosition().y, -13.85f, 1e-4f);
    EXPECT_EQ(base().inPlayStockGold, 0);
    EXPECT_EQ(base().inPlayStockMonster, 0);
}

}  // namespace
}  // namespace eb::test
