// The ghost of a level's best run: a puppet that follows the recorded way, shown only to a
// player who chose to race it, with no body or hit box, and the HUD's split at each key.
#include <gtest/gtest.h>

#include "flow/SceneFixture.h"
#include "game/RunHooks.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Physics.h"
#include "run/LevelHud.h"
#include "run/RaceGhost.h"
#include "state/RunRecord.h"

namespace eb {
namespace {

TEST(RaceGhostPath, SamplesBetweenRecordedPointsAndStandsAtTheEnds) {
    const std::vector<GhostSample> path = {
        {0.0f, 0.0f, false, "idle"}, {1.0f, 2.0f, true, "run"}, {3.0f, 2.0f, true, "jump"}};
    struct Case {
        double seconds;
        float x, y;
        bool facingLeft;
        const char* state;
    } cases[] = {
        {-1.0, 0.0f, 0.0f, false, "idle"},  // before the start: where it started
        {0.0, 0.0f, 0.0f, false, "idle"},  {0.05, 0.5f, 1.0f, false, "idle"},
        {0.1, 1.0f, 2.0f, true, "run"},    {0.15, 2.0f, 2.0f, true, "run"},
        {0.2, 3.0f, 2.0f, true, "jump"},   {9.0, 3.0f, 2.0f, true, "jump"},  // after the end
    };
    for (const Case& c : cases) {
        const GhostSample s = RaceGhost::sampleAt(path, c.seconds);
        EXPECT_NEAR(s.x, c.x, 1e-4) << c.seconds;
        EXPECT_NEAR(s.y, c.y, 1e-4) << c.seconds;
        EXPECT_EQ(s.facingLeft, c.facingLeft) << c.seconds;
        EXPECT_EQ(s.state, c.state) << c.seconds;
    }
}

struct RaceGhostTest : test::SceneFixture {
    // A best run of level 1 that walks right at one unit a second and picked its key at 0.5 s.
    void keepBestRun() {
        RunRecord best;
        best.platform = runPlatform();
        best.gameVersion = runGameVersion();
        best.contentChecksum = runContentChecksum();
        best.scene = "LGAME";
        best.frames = {TapeFrame{100, {}}};
        best.finished = true;
        best.finishFrame = 1;
        best.seconds = 30.0;
        for (int i = 0; i <= 300; ++i)
            best.path.push_back({-70.0f + float(i) * 0.1f, 10.0f, false, i % 2 ? "run" : "idle"});
        best.keySeconds = {0.5};
        std::string error;
        ASSERT_TRUE(best.writeTo(bestRunPath(RunKind::Level, 1), error)) << error;
    }
    GameObject* figure() { return find("RaceGhost/Figure"); }
};

TEST_F(RaceGhostTest, NoGhostUnlessChosen) {
    keepBestRun();
    open("LGAME");
    seconds(1.0);
    EXPECT_FALSE(get<RaceGhost>("RaceGhost").racing());
    EXPECT_FALSE(shown("RaceGhost/Figure"));
}

TEST_F(RaceGhostTest, FollowsTheBestRunWithoutABodyAndSplitsAtTheKey) {
    keepBestRun();
    chooseGhost(1, true);
    open("LGAME");
    ASSERT_TRUE(get<RaceGhost>("RaceGhost").racing());
    seconds(3.5);  // the HUD shows after the start panel
    ASSERT_TRUE(shown("RaceGhost/Figure"));
    const double t = RunHooks::levelSeconds();
    ASSERT_GT(t, 3.0);
    const GhostSample s = RaceGhost::sampleAt({{-70.0f, 10.0f, false, "idle"}}, 0.0);
    EXPECT_NEAR(figure()->transform().position().x, s.x + float(t) * 1.0f, 0.11);
    EXPECT_NEAR(figure()->transform().position().y, 10.0f, 1e-4);
    // Nothing in the ghost can touch anything: no collider, no body, anywhere in it.
    std::vector<GameObject*> parts{figure()};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(parts[i]->colliders().empty()) << parts[i]->name;
        EXPECT_EQ(parts[i]->rigidbody(), nullptr) << parts[i]->name;
        for (GameObject* child : parts[i]->children()) parts.push_back(child);
    }
    EXPECT_GT(parts.size(), 1u);
    EXPECT_EQ(get<Animator>("RaceGhost/Figure").state().empty(), false);

    // The warrior picks up its first key 3.5 s in: behind the best run's 0.5 s.
    EXPECT_FALSE(shown("Canvas/CPanel/GhostSplit"));
    WarriorLink::connect({nullptr, nullptr, [] { return 1; }});
    frames(1);
    EXPECT_TRUE(shown("Canvas/CPanel/GhostSplit"));
    EXPECT_EQ(text("Canvas/CPanel/GhostSplit").substr(0, 1), "+");
    seconds(3.0);
    EXPECT_FALSE(shown("Canvas/CPanel/GhostSplit"));
}

}  // namespace
}  // namespace eb
