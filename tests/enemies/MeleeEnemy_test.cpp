#include "enemies/MeleeEnemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "enemies/EnemyHitReceiver.h"
#include "enemies/GoldPickup.h"
#include "game/Combat.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "state/SaveState.h"
#include "state/StatTables.h"
#include "support/ContentFields.h"
#include "support/HeadlessRun.h"
#include "support/StandIns.h"
#include "support/TempDir.h"

namespace eb {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kWalkY = 0.75f;  // the template's body stands at this height on y = 0 ground

// Stands in for the warrior: notes the enemy hit boxes that touch it.
class WarriorStandIn : public Component {
public:
    // Holding times rather than a count lets a test check both how many strikes landed and that a
    // strike made contact once.
    std::vector<double> strikes;  // game times of "SAttack" contacts
    void onTriggerEnter(BoxCollider2D& other) override {
        if (other.gameObject().tag == "SAttack") strikes.push_back(Engine::current().time());
    }
};

struct MeleeEnemyTest : ::testing::Test {
    // Registration runs once for the suite, before the first `load` adds the component to a
    // warrior.
    static void SetUpTestSuite() { registry().add<WarriorStandIn>("TestWarriorStandIn"); }

    void SetUp() override {
        engine.services().persistentDataPath = dir.path();
        // A fixed seed keeps the random parts, such as gold drops, the same from run to run.
        engine.services().random.seed(7);
        setupGameContent(engine);
        WarriorLink::setDeathCheck([this] { return warriorDead; });
    }
    // The check set in SetUp captures this fixture, so it must be replaced before the fixture is
    // destroyed, or a later call would read a dead object.
    void TearDown() override { WarriorLink::setDeathCheck({}); }

    // A level of flat ground at y = 0, the save state, the spawn table (health 400, defence 0
    // on row 0), the warrior at `warriorX` and `count` melee enemies at `enemyX`.
    void load(float warriorX, float enemyX, float pos2, float pos1, int count = 1,
              bool ground = true) {
        // The lambda runs inside `loadSceneNow` below. It copies the parameters but writes the
        // members through `this`, so the pointers are valid once `load` returns.
        engine.scenes().add("T", [=, this](Scene& s) {
            s.createObject("Base").addComponent<SaveState>();
            auto& table = s.createObject("Stats").addComponent<EnemyStats>();
            table.sHealthValue.assign(EnemyStats::kRows, 400);
            table.sDefenseValue.assign(EnemyStats::kRows, 0);
            if (ground) test::addFlatGround(s);
            GameObject& w = test::addWarriorBody(s, {warriorX, 1}, {1, 2});
            standIn = &w.addComponent<WarriorStandIn>();
            warrior = &w;
            GameObject* tpl = engine.templates().find("MeleeEnemy");
            // A failed assertion leaves just this lambda, so `enemies` would stay empty and
            // `enemy()` must not be called.
            ASSERT_NE(tpl, nullptr);
            for (int i = 0; i < count; ++i) {
                GameObject& e = s.instantiate(*tpl, {enemyX, kWalkY});
                // `pos_2` is the left end of the patrol and `pos_1` the right end, which is why
                // `load` takes them in that order. The resolver returns the warrior for the
                // `_player` reference.
                test::setContentFields(
                    *e.getComponent<MeleeEnemy>(),
                    {{"pos_1", pos1}, {"pos_2", pos2}, {"posY", kWalkY}, {"_player", "Warrior"}},
                    [&w](std::string_view) { return &w; });
                // Enemies are appended, so a test that loads more than once must clear the list
                // first or `enemy()` keeps naming the old scene's enemy.
                enemies.push_back(e.getComponentRef<MeleeEnemy>());
            }
        });
        ASSERT_TRUE(engine.loadSceneNow("T"));
    }
    void frames(int n) { test::runFrames(engine, n); }
    void seconds(double s) { test::runSeconds(engine, s); }
    // Runs frames until `done` holds (at most `limit` seconds); returns the game time then.
    double until(const std::function<bool()>& done, double limit = 10) {
        test::runUntil(engine, done, limit);
        return engine.time();
    }
    // Needs at least one enemy that is still alive: not usable after `load` with a count of 0 or
    // once the enemy is removed.
    MeleeEnemy& enemy() { return *enemies.front(); }
    float x() { return enemy().transform().position().x; }
    bool facesRight() { return enemy().transform().localScale().x > 0; }
    bool attacking() {
        return enemy().gameObject().getComponentInChildren<Animator>(true)->getBool("S_Attack");
    }
    bool hitBoxShown() { return enemy().gameObject().findChild("AttackBox")->activeSelf(); }
    int countNamed(const std::string& name) {
        int n = 0;
        // Removed objects can still be in the list, so they are skipped; the condition adds 0 or
        // 1.
        for (auto& o : engine.scene()->objects()) n += !o->removed() && o->name == name;
        return n;
    }

    test::TempDir dir;
    Engine engine;
    bool warriorDead = false;
    GameObject* warrior = nullptr;
    WarriorStandIn* standIn = nullptr;
    // A Ref compares equal to null after its enemy is removed, which the dying test relies on.
    std::vector<Ref<MeleeEnemy>> enemies;
};

TEST_F(MeleeEnemyTest, PatrolHeadsForZeroFirstThenWalksEndToEnd) {
    load(-60, 5, 3, 8);
    frames(1);
    // 0 lies outside the stretch from 3 to 8, so this target cannot be mistaken for either end.
    EXPECT_NEAR(enemy().patrolTarget(), 0, 1e-6);
    seconds(0.5);
    EXPECT_NEAR(x(), 5 - 3 * 0.5, 0.1) << "3 units per second toward x = 0";

    until([&] { return enemy().patrolTarget() == 8; });
    // One frame at 3 units per second covers 0.05, so 0.06 allows the enemy to overshoot the end
    // by a single step.
    EXPECT_NEAR(x(), 3, 0.06);
    EXPECT_TRUE(facesRight());
    until([&] { return !facesRight(); });
    EXPECT_NEAR(x(), 8, 0.06);
    EXPECT_EQ(enemy().patrolTarget(), 3);
}

TEST_F(MeleeEnemyTest, ChasesAWarriorBehindItThenStrikesOnTimeUntilItLeaves) {
    load(-60, 0, -5, 5);
    seconds(2.2);  // past the first strike rate of 2 s on the game clock
    // Patrol has moved the enemy during the wait, so it is put back to make the distance to the
    // warrior known.
    enemy().transform().setPosition({0, kWalkY});
    face(enemy().gameObject(), 1);
    // The warrior appears on the left while the enemy faces right, so being inside the area and
    // being in reach of the front ray are seen separately.
    warrior->transform().setPosition({-3.6f, 1});

    until([&] { return enemy().warriorInside(); });
    EXPECT_FALSE(enemy().warriorInReach()) << "the front ray looks away from the warrior";
    frames(1);
    EXPECT_FALSE(facesRight()) << "it turns to chase";
    double reach = until([&] { return enemy().warriorInReach(); });
    double chaseEnd = x();
    EXPECT_LT(chaseEnd, -0.3) << "it walked toward the warrior";

    double strike = until([&] { return attacking(); });
    EXPECT_GT(strike - reach, 0.1 - 1e-6);
    EXPECT_LE(strike - reach, 0.1 + kFrame + 1e-6);

    // Hit box window: from 0.25 s to 0.35 s after the strike starts.
    double shownFrom = until([&] { return hitBoxShown(); });
    double shownTo = until([&] { return !hitBoxShown(); });
    EXPECT_NEAR(shownFrom - strike, 0.25, kFrame + 1e-6);
    EXPECT_NEAR(shownTo - strike, 0.35, kFrame + 1e-6);
    // The box is shown for 0.1 s, and touching the warrior all that time counts as one contact.
    ASSERT_EQ(standIn->strikes.size(), 1u);

    // Its own hit box leaving the warrior does not end the attack: it strikes again 2 s later,
    // and goes back to patrol only when the warrior leaves, heading for the left end since it
    // stands right of the warrior.
    double again = until([&] { return standIn->strikes.size() == 2u; });
    // Measured from the box first showing to the second contact, both at the same point of a
    // strike, so the gap is the strike interval.
    EXPECT_NEAR(again - shownFrom, 2.0, 2 * kFrame + 1e-6);
    EXPECT_TRUE(enemy().warriorInside());
    warrior->transform().setPosition({-40, 1});
    until([&] { return !enemy().warriorInside(); }, 1);
    frames(1);
    EXPECT_FALSE(facesRight());
    EXPECT_EQ(enemy().patrolTarget(), -5);
}

TEST_F(MeleeEnemyTest, HitReactionShiftsRecoilsPausesAndPullsBackFromALedge) {
    struct Case {
        const char* name;
        bool ground;
        float warriorScale;
        float pull;  // the ledge guard's move
    };
    // The rows expect a pull of 2 units against the warrior's facing at scales of 1 and -1, and
    // none at 0.8 even without ground.
    const Case cases[] = {
        {"on ground", true, 1, 0},
        {"off a ledge, warrior facing right", false, 1, -2},
        {"off a ledge, warrior facing left", false, -1, 2},
        {"off a ledge, warrior scaled", false, 0.8f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemies.clear();
        load(-60, 0, -5, 5, 1, c.ground);
        // Without gravity the enemy keeps its height in the cases that have no ground to stand on.
        enemy().getComponent<Rigidbody2D>()->setGravityScale(0);
        warrior->transform().setLocalScale({c.warriorScale, 1});
        frames(2);
        float before = x();
        enemy().receiver()->isPlayerAttack = true;
        frames(1);
        float side = c.warriorScale > 0 ? 1.0f : -1.0f;
        // Removes the ledge pull and turns the shift positive for both facings. Off a ledge with
        // the warrior facing right, a shift of 0.7 and a pull of -2 move x by -1.3, and (-1.3 + 2)
        // * 1 gives 0.7 again.
        float shift = (x() - before - c.pull) * side;
        // The shift varies between 0.5 and 1; the 0.06 leaves room for one patrol step of 0.05.
        EXPECT_GE(shift, 0.5f - 0.06f);
        EXPECT_LE(shift, 1.0f + 0.06f);
        EXPECT_EQ(enemy().damage.curHealth, 300);
        EXPECT_TRUE(enemy().pausedAfterHit());
        EXPECT_TRUE(enemy().gameObject().findChild("White")->activeSelf());
        frames(1);
        EXPECT_GT(enemy().getComponent<Rigidbody2D>()->velocity().x * side, 1)
            << "recoil impulse, the receiver touches no ground";
        seconds(0.1);
        EXPECT_FALSE(enemy().gameObject().findChild("White")->activeSelf());
        EXPECT_EQ(enemy().getComponent<Rigidbody2D>()->velocity().x, 0);
        float stopped = x();
        // About 0.82 s after the hit the pause must still hold; the further 0.3 s below takes it
        // to about 1.12 s, past the end.
        seconds(0.7);
        EXPECT_NEAR(x(), stopped, 1e-4) << "no moves for 1 s after a hit";
        seconds(0.3);
        EXPECT_FALSE(enemy().pausedAfterHit());
    }
}

TEST_F(MeleeEnemyTest, ReceiverOnGroundTakesTheShiftWithoutRecoil) {
    load(-60, 0, -5, 5);
    frames(2);
    // Set by hand so that the flag alone is tested; the same hit without it gives a recoil in the
    // test above.
    enemy().receiver()->isAttackGround = true;  // as when pressed against a wall
    enemy().receiver()->isPlayerAttack = true;
    frames(2);
    EXPECT_EQ(enemy().getComponent<Rigidbody2D>()->velocity().x, 0);
}

TEST_F(MeleeEnemyTest, HitsWaitWhileTheWarriorIsDead) {
    load(-60, 0, -5, 5);
    frames(2);
    warriorDead = true;
    enemy().receiver()->isSkillAttack = true;
    frames(3);
    // The flag staying up shows that the hit is kept rather than dropped, so it can land after the
    // revival.
    EXPECT_TRUE(enemy().receiver()->isSkillAttack);
    EXPECT_EQ(enemy().damage.curHealth, 400);
    warriorDead = false;
    frames(1);
    EXPECT_FALSE(enemy().receiver()->isSkillAttack);
    EXPECT_EQ(enemy().damage.curHealth, 100);
}

TEST_F(MeleeEnemyTest, DyingCountsSavesFlingsAndRemovesTheEnemy) {
    load(-3, 0, -5, 5);
    frames(2);
    SaveState& save = *SaveState::instance;
    int kills = save.achievementTemp[0];
    enemy().receiver()->isSkillAttack = true;  // 300 of 400: 100 left, which is dying
    frames(1);

    EXPECT_TRUE(enemy().damage.dieStatus);
    EXPECT_EQ(save.achievementTemp[0], kills + 1);
    EXPECT_EQ(save.inPlayStockMonster, 1);
    save.inPlayStockMonster = 0;
    // The counter was zeroed in memory just before, so a 1 after this reload can come only from
    // the stored save.
    save.InitializeGameVariables();
    EXPECT_EQ(save.inPlayStockMonster, 1) << "saved at once";

    EXPECT_FALSE(enemy().healthBarObject()->activeSelf());
    EXPECT_FALSE(enemy().dieColliderObject()->getComponent<BoxCollider2D>()->isTrigger);
    EXPECT_FLOAT_EQ(enemy().transform().rotation(), -60) << "right of the warrior";
    auto& played = static_cast<SilentAudio&>(engine.audio()).played;
    // `back()` on an empty list is undefined, so this has to stop the test.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, "enemy_die");

    enemy().receiver()->isPlayerAttack = true;  // a dying enemy still takes hits
    frames(1);
    // The skill hit left 100 and this plain hit takes 100, ending at exactly 0.
    EXPECT_EQ(enemy().damage.curHealth, 0);
    EXPECT_EQ(save.achievementTemp[0], kills + 1) << "dying starts once";

    // With the frame above this is about 0.32 s into dying, just short of 0.35 s; the next 0.1 s
    // goes past it.
    seconds(0.3);
    ASSERT_TRUE(enemies.front() != nullptr);
    EXPECT_TRUE(enemy().gameObject().activeSelf());
    seconds(0.1);
    EXPECT_TRUE(enemies.front() == nullptr) << "gone 0.35 s after dying started";
    EXPECT_EQ(countNamed("SpawnDieEffect"), 1);
}

TEST_F(MeleeEnemyTest, KillCountersAtTheirLargestStayThere) {
    load(-3, 0, -5, 5);
    frames(2);
    SaveState& save = *SaveState::instance;
    // One more increment would overflow a signed 32-bit value, so a kill has to leave the counter
    // as it is.
    save.achievementTemp[0] = std::numeric_limits<std::int32_t>::max();
    save.inPlayStockMonster = std::numeric_limits<std::int32_t>::max();
    enemy().receiver()->isSkillAttack = true;
    frames(1);
    // Without a real death the counters would be unchanged anyway and the checks below would prove
    // nothing.
    ASSERT_TRUE(enemy().damage.dieStatus);
    EXPECT_EQ(save.achievementTemp[0], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(save.inPlayStockMonster, std::numeric_limits<std::int32_t>::max());
}

TEST_F(MeleeEnemyTest, AboutTwentyNinePercentOfKillsDropGoldThatPaysOnce) {
    constexpr int kKills = 400;
    load(-60, 20, 15, 25, kKills);
    frames(2);
    for (auto& e : enemies) e->receiver()->isSkillAttack = true;
    frames(1);
    // Longer than the 0.35 s an enemy takes to disappear, so the drops are counted after the dying
    // has finished.
    seconds(0.4);
    int drops = countNamed("GoldPickup");
    EXPECT_EQ(SaveState::instance->inPlayStockMonster, kKills);
    // For 400 kills the bounds are 88 and 148, around an expected 116, wide enough for the spread
    // of random drops.
    EXPECT_GT(drops, kKills * 22 / 100);
    EXPECT_LT(drops, kKills * 37 / 100);
}

TEST_F(MeleeEnemyTest, GoldPackagePopsUpAndPaysOnce) {
    // No enemies are placed, so the one package in the scene is the one created below.
    load(-60, 0, -5, 5, 0);
    GameObject& gold = engine.scene()->instantiate(*engine.templates().find("GoldPickup"), {10, 1});
    Ref<GoldPickup> package = gold.getComponentRef<GoldPickup>();
    frames(3);
    EXPECT_GT(gold.getComponent<Rigidbody2D>()->velocity().y, 0) << "pops up";
    seconds(1.5);

    warrior->transform().setPosition({10, 1});
    frames(3);
    ASSERT_TRUE(package->collected());
    int paid = SaveState::instance->inPlayStockGold;
    EXPECT_TRUE(paid == 10 || paid == 20 || paid == 30) << paid;
    EXPECT_EQ(countNamed("Gold" + std::to_string(paid)), 1);
    EXPECT_EQ(countNamed("GoldExp"), 1);
    // Leaving and coming back makes a second contact, which must not pay again.
    warrior->transform().setPosition({-60, 1});
    frames(3);
    warrior->transform().setPosition({10, 1});
    frames(3);
    EXPECT_EQ(SaveState::instance->inPlayStockGold, paid);

    // The frames since the pickup add 0.1 to 0.15 s, so the package is checked at roughly 0.55 to
    // 0.6 s and again 0.2 s later, around the 0.7 s mark.
    seconds(0.45);
    EXPECT_TRUE(gold.activeSelf());
    seconds(0.2);
    // `package` is tested first because `gold` may refer to a destroyed object by now.
    EXPECT_FALSE(package && gold.activeSelf()) << "gone 0.7 s after the pickup";
}

}  // namespace
}  // namespace eb
