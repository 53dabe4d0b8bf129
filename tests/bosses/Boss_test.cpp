/*
 * Steps bosses, built from their content templates, through a headless engine one frame at a time
 * and compares what they do with fixed numbers. Most tests build a small arena through load(),
 * cause an event by setting a hit flag, moving the warrior or forcing a skill through BossAccess,
 * run frames and then read the boss's state. Skill records are tested as plain JSON without an
 * engine, and the last tests enter the real fight scene from a stored save. The boss slots, the
 * warrior's death check and the run hooks are static state shared between tests, so the fixtures
 * reset them around each test.
 */
#include "bosses/Boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bosses/ArenaPicker.h"
#include "bosses/BossBurst.h"
#include "bosses/FightOutcome.h"
#include "content/GameContent.h"
#include "enemies/ArenaEnemy.h"
#include "enemies/EnemyHitReceiver.h"
#include "game/Combat.h"
#include "game/RunHooks.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "state/SaveState.h"
#include "state/StatTables.h"
#include "support/BossAccess.h"
#include "support/ContentFields.h"
#include "support/HeadlessRun.h"
#include "support/StandIns.h"
#include "support/TempDir.h"

namespace eb {
namespace {

// Timing checks allow slack in multiples of this step, because a change is seen no earlier than
// the end of the frame in which it happens.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kWalkY = -11.6f;    // the bosses' walking height in the arenas
// The warrior's box is 3.2 high, so its centre stands 1.6 above the floor: -16 + 1.6 = -14.4.
constexpr float kStandY = -14.4f;   // a warrior standing on the arena floor (top at -16)
constexpr float kDefence = 10.0f;   // the fixture's boss defence
constexpr float kHealth = 1000.0f;  // the fixture's boss health

// A name's index here is also the slot in which that boss registers.
const char* const kBosses[] = {"Boss1", "Boss2", "Boss3"};

// A small arena: the floor, a stand-in for the warrior (tagged "Player", no gravity, so it
// stays where a test puts it), the save state and the boss table, and one boss from its real
// template. Attackers never roll critical: both critic values are 0.
struct BossTest : ::testing::Test {
    // The fixed seed makes random choices repeat from run to run.
    void SetUp() override {
        engine.services().persistentDataPath = dir.path();
        engine.services().random.seed(3);
        setupGameContent(engine);
        // The check reads warriorDead at each call, so a test kills or revives the warrior by
        // flipping the flag. It captures the fixture, which is why TearDown must replace it before
        // the fixture is destroyed.
        WarriorLink::setDeathCheck([this] { return warriorDead; });
        // The slots are static, so an entry left by an earlier test would otherwise still be
        // there.
        for (auto& slot : Boss::instance) slot.reset();
    }
    void TearDown() override {
        WarriorLink::setDeathCheck({});
        RunHooks::clear();
    }

    // Builds and enters a fresh scene, so a test can call it once per case of a loop. It does not
    // reset warriorDead. A failed ASSERT in here leaves this function, or just the builder lambda,
    // and the test goes on.
    void load(const char* bossTemplate, float bossX, Vec2 warriorAt, float health = kHealth,
              float defence = kDefence, bool floor = true) {
        // The arguments are captured by value because the builder stays registered under "T" after
        // load() has returned.
        engine.scenes().add("T", [=, this](Scene& s) {
            s.createObject("Base").addComponent<SaveState>();
            auto& table = s.createObject("Stats").addComponent<BossStats>();
            // Each row gets the same value, so it does not matter which row a boss reads. The
            // casts drop any fraction.
            table.bHealthValue.assign(BossStats::kRows, int(health));
            table.bDefenseValue.assign(BossStats::kRows, int(defence));
            table.bDamageValue.assign(BossStats::kRows, 300);
            if (floor) test::addFlatGround(s, -16.0f, "Floor");
            warrior = &test::addWarriorBody(s, warriorAt, {1, 3.2f});
            GameObject* tpl = engine.templates().find(bossTemplate);
            ASSERT_NE(tpl, nullptr);
            boss = s.instantiate(*tpl, {bossX, kWalkY}).getComponentRef<Boss>();
        });
        ASSERT_TRUE(engine.loadSceneNow("T"));
        // SaveState::instance comes from the scene just loaded, so these values can be set no
        // earlier. A test that wants others, such as a potion bonus, must write them after load().
        SaveState& b = *SaveState::instance;
        b.playerDamage = 100;
        b.petDamage = 60;
        b.playerCritic = 0;
        b.petCritic = 0;
        b.atkSkillTemp = 0;
    }
    void frames(int n) { test::runFrames(engine, n); }
    void seconds(double s) { test::runSeconds(engine, s); }
    // Runs frames until `s` seconds of game time have passed, however slow time runs.
    void gameSeconds(double s) {
        // The small amount taken off keeps rounding in the summed frame times from costing an
        // extra frame. The frame cap ends the loop if game time stands still. At a time scale of
        // 0.05, one game second takes 1200 frames.
        const double until = engine.time() + s - 1e-9;
        for (int i = 0; i < 100000 && engine.time() < until; ++i) engine.frame(kFrame);
    }
    // Game times at which `flag` turned true, over `span` seconds.
    std::vector<double> risesOf(const std::function<bool()>& flag, double span) {
        std::vector<double> at;
        // A flag that is already true at the start is not counted as a rise; it has to turn false
        // first.
        bool before = flag();
        // Rounded, not truncated: a quotient that lands just under a whole number would lose a
        // frame.
        for (int i = 0; i < int(std::lround(span / kFrame)); ++i) {
            engine.frame(kFrame);
            bool now = flag();
            if (now && !before) at.push_back(engine.timeSinceLevelLoad());
            before = now;
        }
        return at;
    }
    // Runs frames until `done` holds; returns the time since the load then.
    double until(const std::function<bool()>& done, double limit = 5) {
        test::runUntil(engine, done, limit);
        // Two results from the same load can be subtracted to get the time between two events.
        return engine.timeSinceLevelLoad();
    }
    // The boss turns to the left, its name label with it.
    void faceLeft() {
        face(b().gameObject(), -1);
        // The label has a facing of its own, so turning the boss object alone would leave the two
        // out of step.
        face(*b().nameLabel(), -1);
    }
    // Skips removed objects and those hidden by themselves or by a parent. The result keeps the
    // scene's object order, which the drop tests rely on when they compare positions by index.
    std::vector<GameObject*> named(const std::string& name) {
        std::vector<GameObject*> out;
        for (auto& o : engine.scene()->objects())
            if (!o->removed() && o->name == name && o->activeInHierarchy()) out.push_back(o.get());
        return out;
    }
    // Counts over the whole recorded list, so a test that wants the plays of one step takes the
    // count before and after and subtracts.
    int soundsPlayed(const std::string& clip) {
        int n = 0;
        for (auto& p : static_cast<SilentAudio&>(engine.audio()).played) n += p.clip == clip;
        return n;
    }
    // A template of a plain marker object, to stand in for a boss's called-in enemy or skull.
    ObjRef markerTemplate(const std::string& name) {
        auto root = std::make_shared<GameObject>(name);
        engine.templates().add(name, root);
        return root->ref();
    }
    // Needs a living boss. Once the boss may have been removed, test the reference itself with
    // bool(boss) first.
    Boss& b() { return *boss; }
    float x() { return b().transform().position().x; }

    // Declared before the engine, so it is destroyed after it and the data path exists for as long
    // as the engine does.
    test::TempDir dir;
    Engine engine;
    bool warriorDead = false;
    // Points into the current scene; each load() sets it anew.
    GameObject* warrior = nullptr;
    Ref<Boss> boss;
};

// ---- damage ----

TEST_F(BossTest, OneFrameOfHitsGivesOneNumberFromTheLastKindAgainstAFlatDefence) {
    // When several flags are set in one frame, the skill goes before the pet shot and the pet shot
    // before the strike. The potion adds to the strike alone, after the defence: 100 - 10 + 25 =
    // 115, while the pet shot stays at 60 - 10 = 50. A skill triples what the defence leaves, (100
    // - 10) * 3 = 270, not 100 * 3 - 10 = 290.
    struct Case {
        const char* name;
        bool strike, pet, skill;
        float potion;
        float damage;  // expected loss
    };
    const Case cases[] = {
        {"strike", true, false, false, 0, 100 - kDefence},
        {"strike with the attack potion", true, false, false, 25, 100 - kDefence + 25},
        {"strike and pet shot together: the pet's", true, true, false, 25, 60 - kDefence},
        {"skill", false, false, true, 0, (100 - kDefence) * 3},
        {"all three: the skill's", true, true, true, 0, (100 - kDefence) * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("Boss1", 0, {-40, kStandY});
        // Must follow load(), which sets the bonus to 0.
        SaveState::instance->atkSkillTemp = c.potion;
        frames(2);
        EnemyHitReceiver& r = *b().receiver();
        r.isPlayerAttack = c.strike;
        r.isPetAttack = c.pet;
        r.isSkillAttack = c.skill;
        frames(1);
        EXPECT_FLOAT_EQ(b().damageState().curHealth, kHealth - c.damage);
        auto numbers = named("FloatingNumberWhite");
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->getComponent<WorldLabel>()->text,
                  "-" + std::to_string(int(c.damage)));
        // The hit flags are used up by the frame that handles them; otherwise the same hit would
        // count again in the next one.
        EXPECT_FALSE(r.anyHit());
    }
}

// With 90 health the strike lands exactly on zero, the edge of the death test. With 50 it would
// reach -40, and the health behind the bar must still read 0.
TEST_F(BossTest, HealthAtOrBelowZeroKillsOnceAndTheBarNeverGoesNegative) {
    struct Case {
        const char* name;
        float health;
    };
    // A strike does 100 - 10 = 90.
    for (const Case& c : {Case{"exactly zero", 90}, Case{"below zero", 50}}) {
        SCOPED_TRACE(c.name);
        load("Boss1", 0, {-40, kStandY}, c.health);
        frames(2);
        int before = soundsPlayed("boss_skill");
        b().receiver()->isPlayerAttack = true;
        frames(1);
        EXPECT_TRUE(b().finished());
        EXPECT_TRUE(b().damageState().dieStatus);
        EXPECT_EQ(b().damageState().calHealth, 0.0f);
        EXPECT_EQ(b().healthBarObject()->transform().localScale().x, 0.0f);
        EXPECT_TRUE(b().deathEffect()->activeSelf());
        // Later hits before the removal still show numbers but do not die again.
        seconds(0.1);
        b().receiver()->isPetAttack = true;
        frames(1);
        seconds(0.1);
        b().receiver()->isPlayerAttack = true;
        frames(1);
        // The numbers of the killing strike, the later pet shot and the later strike are still on
        // show together.
        EXPECT_EQ(named("FloatingNumberWhite").size(), 3u);
        EXPECT_EQ(soundsPlayed("boss_skill") - before, 1) << "the death sound once";
        EXPECT_GE(b().healthBarObject()->transform().localScale().x, 0.0f);
        EXPECT_TRUE(bool(boss));
        // Since the death, 0.1 s, one frame, 0.1 s and one more frame have passed. Taking those
        // two frames off the remaining 0.15 s brings the total to 0.35 s. It is counted in game
        // time, so a changed time scale does not shift the moment.
        gameSeconds(0.15 - 2 * kFrame);
        EXPECT_FALSE(bool(boss)) << "removed 0.35 s after the death, not later";
        EXPECT_EQ(named("Burst").size(), 1u) << "the burst outlives the boss";
    }
}

// The loss is not held at zero: 100 - 150 = -50, and subtracting that lifts the health from 1000
// to 1050, above its starting value. The label puts its own minus before the number, hence "--50".
TEST_F(BossTest, ADefenceAboveTheDamageHealsTheBoss) {
    load("Boss1", 0, {-40, kStandY}, kHealth, 150);
    frames(2);
    b().receiver()->isPlayerAttack = true;
    frames(1);
    EXPECT_FLOAT_EQ(b().damageState().curHealth, kHealth + 50);
    EXPECT_FALSE(b().damageState().dieStatus);
    EXPECT_EQ(named("FloatingNumberWhite")[0]->getComponent<WorldLabel>()->text, "--50");
}

TEST_F(BossTest, HitsPushTheBossAwayFromTheWarriorAndFlashIt) {
    struct Case {
        const char* name;
        float warriorX;
        bool skill;
    };
    const Case cases[] = {
        {"strike from the left", -20, false},
        {"strike from the right", 20, false},
        {"skill from the left", -20, true},
    };
    // Carries the push of the last strike case over to the skill case. The skill must therefore
    // stay last in the table; if it came first it would be compared with 0 and pass for any push.
    float strikePush = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("Boss1", 0, {c.warriorX, 0});
        frames(2);
        // Hold it in a skill, so that it does not walk while the push is measured.
        test::BossAccess::holdStill(b());
        float before = x();
        (c.skill ? b().receiver()->isSkillAttack : b().receiver()->isPlayerAttack) = true;
        frames(1);
        EXPECT_TRUE(b().hitFlash()->activeSelf());
        seconds(0.1);
        EXPECT_FALSE(b().hitFlash()->activeSelf()) << "the flash lasts 0.05 s";
        seconds(0.3);
        // Flips the sign for a warrior on the right, so that a push away from the warrior is
        // positive on both sides. With the warrior at 20, a move from 0 to -0.5 gives 0.5.
        float push = (x() - before) * (c.warriorX < 0 ? 1.0f : -1.0f);
        EXPECT_GT(push, 0.0f) << "away from the warrior";
        EXPECT_FLOAT_EQ(b().getComponent<Rigidbody2D>()->velocity().x, 0.0f) << "stopped";
        if (!c.skill) strikePush = push;
        if (c.skill) {
            // The impulses differ by a factor of 3; asking for 2.5 leaves some margin.
            EXPECT_GT(push, strikePush * 2.5) << "impulse 15, not 5";
        }
    }
}

// ---- reach, strikes and skills ----

TEST_F(BossTest, TheReachProbeLooksAheadAtThreeHeights) {
    // The box reaches 1.6 up and down from the warrior's centre. At dy 2.5 it spans 0.9 to 4.1 and
    // meets the ray at 1.0; at 2.7 it starts at 1.1 and misses. Standing on the floor, dy is -2.8
    // and the span -4.4 to -1.2 meets the two lower rays. At dy -5 it spans -6.6 to -3.4, so just
    // the lowest ray meets it, and then the distance between centres decides: (-3, -5) is 5.83
    // away and counts, (-4, -5) is 6.40 away and does not.
    struct Case {
        const char* name;
        float dx, dy;  // warrior from the boss; the boss faces left
        bool inReach;
    };
    // The warrior's box is 3.2 high; the rays run at 1.0, -1.5 and -4.0 from the boss.
    const Case cases[] = {
        {"upper ray alone", -4, 2.5f, true},
        {"above the upper ray", -4, 2.7f, false},
        {"standing on the floor", -4, kStandY - kWalkY, true},
        {"lowest ray alone, close", -3, -5.0f, true},
        {"lowest ray alone, its centre 6 or more away", -4, -5.0f, false},
        {"behind the boss", 4, kStandY - kWalkY, false},
        {"beyond the rays", -6.2f, kStandY - kWalkY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded without a floor, because at dy -5 the warrior's box spans y -18.2 to -15 and
        // would cut through the ground at -16.
        load("Boss1", 0, {c.dx, kWalkY + c.dy}, kHealth, kDefence, false);
        faceLeft();
        test::BossAccess::holdStill(b());  // no walking, no turning
        frames(2);
        EXPECT_EQ(b().warriorInReach(), c.inReach);
    }
}

TEST_F(BossTest, InReachTheBossStrikesEveryThreeSecondsAndCastsNothing) {
    for (const char* name : kBosses) {
        SCOPED_TRACE(name);
        load(name, 0, {-3, kStandY});
        // The warrior stands at -3, and the probe looks ahead of the boss only, so the boss has to
        // face left to find it.
        faceLeft();
        auto strikes = risesOf([&] { return b().strikeRunning(); }, 10);
        // The first strike comes at about 0.25 s and the gaps are at least 3 s, so a fourth can
        // start from 9.25 s on, and a fifth not before 12.25 s.
        ASSERT_EQ(strikes.size(), 4u);
        EXPECT_GT(strikes[0], 0.25);
        EXPECT_LE(strikes[0], 0.25 + 2 * kFrame + 1e-9);
        for (std::size_t i = 1; i < strikes.size(); ++i) {
            EXPECT_GE(strikes[i] - strikes[i - 1], 3.0);
            EXPECT_LE(strikes[i] - strikes[i - 1], 3.3) << "at the next check at the latest";
        }
        EXPECT_EQ(b().skillsStarted(), 0);
    }
}

TEST_F(BossTest, OutOfReachSkillsComeOnTheTimerByTheirCycle) {
    struct Case {
        const char* boss;
        double every;  // seconds between skill starts
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"Boss1", 5, {"Skill02", "Skill03", "Skill02", "Skill03"}},
        {"Boss2", 7, {"Skill02", "Skill03", "Skill02"}},
        {"Boss3", 5, {"Skill02", "Skill03", "Skill04", "Skill02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boss);
        // So far away that the boss, walking towards the warrior, does not get within reach during
        // the run and the skill timer alone decides.
        load(c.boss, 0, {-400, kStandY});
        std::vector<std::string> order;
        std::vector<double> at;
        int cast = 0;
        for (int i = 0; i < int(21.5 / kFrame); ++i) {
            engine.frame(kFrame);
            // Watches the counter and not the name, so a cast would be noticed even if it repeated
            // the skill before it.
            if (b().skillsStarted() != cast) {
                cast = b().skillsStarted();
                order.push_back(b().lastSkillStarted());
                at.push_back(engine.timeSinceLevelLoad());
            }
        }
        EXPECT_EQ(order, c.order);
        // Boss1 and Boss3 cast at 5, 10, 15 and 20 s. Boss2 also starts at 5 s but then waits 7,
        // which gives 5, 12 and 19: 7 * (i + 1) - 2.
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i], c.every * double(i + 1) - (c.every == 7 ? 2 : 0), 2 * kFrame)
                << "cast " << i;
    }
}

TEST_F(BossTest, SkillsLeaveTheirDropsAtArenaHeightsBesideTheBoss) {
    struct Case {
        const char* boss;
        // Index 0 is "Skill02" and index 1 "Skill03", since the cycle starts with the second
        // skill.
        int skill;  // index in the cycle
        const char* templateField;
        std::vector<Vec2> at;  // x from the boss, absolute y
    };
    const Case cases[] = {
        {"Boss1", 0, "spawnClone", {{5, -14.55f}, {10, -14.55f}, {-5, -14.55f}, {-10, -14.55f}}},
        {"Boss1", 1, "skill03Effect", {{8.5f, -21}, {-8.5f, -21}, {17, -21}, {-17, -21}}},
        {"Boss1", 1, "skill03EffectParticle", {{8.5f, -16}, {-8.5f, -16}, {17, -16}, {-17, -16}}},
        {"Boss2", 1, "skill03Effect", {{8.5f, -3}, {-8.5f, -3}, {17, -3}, {-17, -3}}},
        {"Boss3", 1, "skill03Sword", {{7.5f, 0}, {-7.5f, 0}, {15, 0}, {-15, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.boss) + " " + c.templateField);
        // The boss stands at 3 and not at 0, so a drop placed by absolute x instead of from the
        // boss would show up as a wrong position.
        load(c.boss, 3, {-400, kStandY});
        ObjRef marker = markerTemplate("Marker");
        // Swaps the one template under test for the marker, so drops that the same skill makes
        // from other templates are not counted. Boss1's "Skill03" has two such fields and so two
        // rows.
        test::setContentFields(b(), {{c.templateField, "Marker"}},
                               [&](std::string_view) { return marker.get(); });
        frames(1);
        test::BossAccess::castNext(b(), std::size_t(c.skill));
        frames(1);
        ASSERT_TRUE(b().skillRunning());
        // Read once the skill is running, because the boss may have walked a little from its
        // starting place before that.
        const float bossX = x();
        const BossSkill& skill = b().skills()[std::size_t(c.skill)];
        // The two waits straddle the end of the hit window: the first look is 0.05 s before it and
        // the second about 0.05 s after it.
        seconds(skill.hitTo - 0.05);
        EXPECT_TRUE(named("Marker").empty()) << "nothing before the hit window closes";
        seconds(0.1);
        auto made = named("Marker");
        ASSERT_EQ(made.size(), c.at.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_NEAR(made[i]->transform().position().x, bossX + c.at[i].x, 1e-3) << i;
            EXPECT_NEAR(made[i]->transform().position().y, c.at[i].y, 1e-3) << i;
        }
    }
}

TEST_F(BossTest, CalledInEnemiesWalkOnTheArenaFloor) {
    load("Boss1", 0, {-400, kStandY});
    frames(1);
    test::BossAccess::castSoon(b());
    frames(1);
    ASSERT_EQ(b().lastSkillStarted(), "Skill02");
    // The enemies are made when the skill's hit window closes, which is over by now.
    seconds(2.05);
    int enemies = 0;
    for (auto& o : engine.scene()->objects())
        if (auto* e = o->getComponent<ArenaEnemy>(); e && !o->removed()) {
            ++enemies;
            // The drop puts them at y -14.55, while the height they walk at is 0.7 lower.
            EXPECT_FLOAT_EQ(e->walkHeight(), -15.25f);
        }
    EXPECT_EQ(enemies, 4);
}

TEST_F(BossTest, TheThirdBossSendsFourSkullsThatFaceAsItFaces) {
    for (float facing : {-1.0f, 1.0f}) {
        SCOPED_TRACE(facing);
        // Puts the warrior far out on the side the boss should face; the boss turns there by
        // itself.
        load("Boss3", 0, {facing * 400, kStandY});
        ObjRef skull = markerTemplate("Skull");
        test::setContentFields(b(), {{"skill04SkullClone", "Skull"}},
                               [&](std::string_view) { return skull.get(); });
        frames(2);
        ASSERT_EQ(b().facing(), facing);
        test::BossAccess::castNext(b(), 2);
        frames(1);
        ASSERT_EQ(b().lastSkillStarted(), "Skill04");
        const Vec2 point = b().skullSpawnPoint()->transform().position();
        seconds(1.05);
        auto skulls = named("Skull");
        ASSERT_EQ(skulls.size(), 4u);
        // The offsets are the same for both facings: the skulls are turned with the boss, but
        // their places are not mirrored.
        const Vec2 offsets[] = {{3, 3}, {-4, 3}, {-4, -3}, {3, -3}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(skulls[i]->transform().localScale().x, facing);
            EXPECT_NEAR(skulls[i]->transform().position().x, point.x + offsets[i].x, 1e-3);
            EXPECT_NEAR(skulls[i]->transform().position().y, point.y + offsets[i].y, 1e-3);
        }
    }
}

TEST_F(BossTest, TheLaterBossesTurnDuringAStrikeButWalkOnlyAfterIt) {
    struct Case {
        const char* boss;
        bool turns;
    };
    // Boss1 keeps its facing until the strike is over, while the other two turn at once. After the
    // strike the three behave alike: they face right and walk towards the warrior at 8.
    for (const Case& c : {Case{"Boss1", false}, Case{"Boss2", true}, Case{"Boss3", true}}) {
        SCOPED_TRACE(c.boss);
        load(c.boss, 0, {-3, kStandY});
        faceLeft();
        until([&] { return b().strikeRunning(); });
        // The warrior jumps over it: now out of reach behind it.
        warrior->transform().setPosition({8, kStandY});
        float before = x();
        frames(3);
        EXPECT_EQ(b().facing() > 0, c.turns);
        EXPECT_EQ(b().nameLabel()->transform().localScale().x > 0, c.turns)
            << "the name turns along";
        EXPECT_FLOAT_EQ(x(), before) << "no walking during the strike";
        until([&] { return !b().strikeRunning(); });
        frames(3);
        EXPECT_GT(b().facing(), 0);
        EXPECT_GT(x(), before) << "walks once the strike is over";
    }
}

TEST_F(BossTest, TheSlashShowsOnEachBossesOwnTiming) {
    struct Case {
        const char* boss;
        double from, to;
    };
    // The slash stays up for 0.3 s in both cases; Boss2's comes 0.1 s earlier after the start of
    // the strike.
    for (const Case& c : {Case{"Boss1", 0.25, 0.55}, Case{"Boss2", 0.15, 0.45}}) {
        SCOPED_TRACE(c.boss);
        load(c.boss, 0, {-3, kStandY});
        faceLeft();
        double strike = until([&] { return b().strikeRunning(); });
        double shown = until([&] { return b().slashHitBox()->activeSelf(); });
        double hidden = until([&] { return !b().slashHitBox()->activeSelf(); });
        EXPECT_NEAR(shown - strike, c.from, kFrame + 1e-6);
        EXPECT_NEAR(hidden - strike, c.to, 2 * kFrame + 1e-6);
    }
}

TEST_F(BossTest, AWarriorsDeathStopsTheBossAndHidesItsBarAndNameForGood) {
    struct Case {
        const char* boss;
        double delay;
    };
    for (const Case& c : {Case{"Boss1", 0.1}, Case{"Boss2", 0.75}, Case{"Boss3", 0.75}}) {
        SCOPED_TRACE(c.boss);
        load(c.boss, 0, {-20, kStandY});
        seconds(0.5);
        warriorDead = true;
        frames(1);
        float stopped = x();
        // Together with the frame above, this ends one frame before the delay is up. The four
        // frames that follow end three frames after it, so the hiding must fall between the two
        // checks.
        seconds(c.delay - 2 * kFrame);
        EXPECT_TRUE(b().healthBarObject()->activeSelf());
        seconds(4 * kFrame);
        EXPECT_FALSE(b().healthBarObject()->activeSelf());
        EXPECT_FALSE(b().nameLabel()->activeSelf());
        // A boss that is out of reach casts its first skill 5 s after the load, so by now one
        // would have started if the timer still led to casts.
        seconds(6);
        EXPECT_FLOAT_EQ(x(), stopped);
        EXPECT_EQ(b().skillsStarted(), 0);
        // Also needed for the next case, as load() leaves the flag alone.
        warriorDead = false;  // revived
        seconds(0.5);
        // The warrior is at -20, so walking on means a smaller x. The bar and the name do not come
        // back with the revival.
        EXPECT_LT(x(), stopped) << "it acts again";
        EXPECT_FALSE(b().healthBarObject()->activeSelf());
        EXPECT_FALSE(b().nameLabel()->activeSelf());
    }
}

TEST_F(BossTest, EachBossRegistersInItsOwnSlot) {
    for (int i = 0; i < 3; ++i) {
        load(kBosses[i], 0, {-40, kStandY});
        frames(1);
        EXPECT_EQ(Boss::inSlot(i), boss.get());
        EXPECT_EQ(b().missingContent(), std::vector<std::string>{});
        // Named in the opposite order to the expected list: the report does not follow the order
        // of this call.
        test::setContentFields(b(), {{"spawnClone", nullptr}, {"sliceHit", nullptr}});
        EXPECT_EQ(b().missingContent(), (std::vector<std::string>{"sliceHit", "spawnClone"}));
    }
    // A number outside the three slots gives null and must not reach past the array.
    EXPECT_EQ(Boss::inSlot(3), nullptr);
    EXPECT_EQ(Boss::inSlot(-1), nullptr);
}

// ---- the burst ----

TEST_F(BossTest, TheBurstThrowsFourPiecesApartInSlowMotionThenGivesTimeBack) {
    load("Boss1", 0, {-40, kStandY});
    GameObject& burstObject = *b().burstObject();
    // Starts the burst by hand while the boss is alive, detached so that it no longer hangs on the
    // boss object.
    burstObject.setParent(nullptr, true);
    burstObject.setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(engine.timeScale(), BossBurst::kSlowTimeScale);
    auto* burst = burstObject.getComponent<BossBurst>();
    while (burst->pieces.empty()) frames(1);
    // Thirty frames at a time scale of 0.05 are 0.025 s of game time, enough for the pieces to
    // have their speed while they are still in early flight.
    frames(30);  // a physics step or two at 0.05
    ASSERT_EQ(burst->pieces.size(), 4u);
    Vec2 v[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(bool(burst->pieces[std::size_t(i)]));
        v[i] = burst->pieces[std::size_t(i)]->getComponent<Rigidbody2D>()->velocity();
    }
    // Pieces 0 and 1 fly left and 2 and 3 right, with 0 and 3 the fastest sideways. The upward
    // speeds are compared with each other and not with 5 and 3, since physics steps have already
    // acted on them.
    EXPECT_LT(v[0].x, v[1].x);
    EXPECT_LT(v[1].x, 0.0f);
    EXPECT_GT(v[2].x, 0.0f);
    EXPECT_GT(v[3].x, v[2].x);
    EXPECT_NEAR(v[0].y, v[2].y, 1e-3) << "pieces 0 and 2 go up with 5";
    EXPECT_NEAR(v[1].y, v[3].y, 1e-3) << "pieces 1 and 3 with 3";
    EXPECT_GT(v[0].y, v[1].y);
    seconds(3);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f) << "the slow motion ends by itself";
}

TEST_F(BossTest, LeavingTheFightDuringTheSlowMotionGivesTimeItsSpeedBack) {
    load("Boss1", 0, {-40, kStandY});
    GameObject& burstObject = *b().burstObject();
    burstObject.setParent(nullptr, true);
    burstObject.setActive(true);
    frames(2);
    ASSERT_FLOAT_EQ(engine.timeScale(), BossBurst::kSlowTimeScale);
    // The next scene is empty, so nothing in it could restore the time scale. The scale belongs to
    // the engine and would otherwise stay slow after the burst is gone.
    engine.scenes().add("Next", [](Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow("Next"));
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
}

TEST_F(BossTest, APieceSpinsForItsFirstThreeSecondsThenKeepsItsAngle) {
    load("Boss1", 0, {-40, kStandY});
    GameObject& piece = engine.scene()->createObject("Piece");
    auto& spin = piece.addComponent<SpinForAWhile>();
    seconds(1);
    // The piece turns 15 degrees a second: 15 after one second and 45 after three. The next look
    // comes at 3.5 s, when the turning has ended.
    EXPECT_NEAR(piece.transform().rotation(), 15, 0.5);
    seconds(2.5);
    const float held = piece.transform().rotation();
    EXPECT_NEAR(held, 45, 0.5);
    EXPECT_GE(spin.exitRoateTime, 3.0f);
    seconds(2);
    // Compared exactly, because the angle must not be touched at all after the spin ends.
    EXPECT_EQ(piece.transform().rotation(), held);
}

// ---- content ----

TEST(BossVariantTest, ASkillRecordWithAFaultIsRefusedWithItsName) {
    // Each record has a single fault, and the error text must name the field at fault: a missing
    // name, a negative hitFrom, a hitTo before hitFrom, an unknown anchor, and a drop without
    // templates.
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"animation": "B_Attack_02", "hitBox": "skill02Hit"})", "\"name\""},
        {R"({"name": "S", "animation": "A", "hitBox": "h", "hitFrom": -1})", "hitFrom"},
        {R"({"name": "S", "animation": "A", "hitBox": "h", "hitFrom": 2, "hitTo": 1})", "hitTo"},
        {R"({"name": "S", "animation": "A", "hitBox": "h",
             "drops": [{"templates": ["t"], "places": [[1, 2]], "anchor": "sky"}]})",
         "anchor"},
        {R"({"name": "S", "animation": "A", "hitBox": "h", "drops": [{"places": [[1, 2]]}]})",
         "templates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        BossSkill skill;
        std::string error;
        EXPECT_FALSE(readBossSkill(skill, nlohmann::json::parse(c.json), error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    BossSkill skill;
    std::string error;
    ASSERT_TRUE(readBossSkill(skill, nlohmann::json::parse(R"({"name": "S", "animation": "A",
        "hitBox": "h", "drops": [{"templates": ["t"], "places": [[1, 2]],
        "anchor": "skullPoint", "faceAsBoss": true}]})"),
                              error))
        << error;
    // Writes the record out and reads it back, so a field that the writer leaves out or the reader
    // takes differently shows as a changed anchor or facing.
    BossSkill again;
    ASSERT_TRUE(readBossSkill(again, writeBossSkill(skill), error)) << error;
    EXPECT_EQ(again.drops.at(0).anchor, BossDrop::Anchor::SkullPoint);
    EXPECT_TRUE(again.drops.at(0).faceAsBoss);
}

// ---- the fight scene ----

struct BossSceneTest : ::testing::Test {
    void SetUp() override {
        engine.services().persistentDataPath = dir.path();
        setupGameContent(engine);
        for (auto& slot : Boss::instance) slot.reset();
    }
    void TearDown() override { RunHooks::clear(); }
    // Enters the fight by way of a save. A first scene provides the SaveState, the choice is set
    // and stored there, and then the boss scene is loaded. The number counts from 0, so 1 brings
    // up "Boss2".
    void fight(int bossNumber) {
        engine.scenes().add("Choose",
                            [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
        ASSERT_TRUE(engine.loadSceneNow("Choose"));
        SaveState::instance->currentBossNumber = bossNumber;
        SaveState::instance->goGameStatus = kGoBoss;
        SaveState::instance->Save();
        ASSERT_TRUE(engine.loadSceneNow(kBossScene));
        engine.frame(kFrame);
    }
    // Looks at root objects only and, unlike named(), also returns inactive ones. The tests need
    // that to check that the other bosses are hidden.
    GameObject* find(const char* path) {
        for (auto& o : engine.scene()->objects())
            if (!o->removed() && !o->parent() && o->name == path) return o.get();
        return nullptr;
    }
    test::TempDir dir;
    Engine engine;
};

TEST_F(BossSceneTest, TheFightShowsOnlyTheArenaAndBossOfTheSave) {
    struct Case {
        int saved;
        int shown;
    };
    // Numbers outside 0 to 2, here 7 and -1, fall back to the first arena and its boss.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.saved);
        fight(c.saved);
        GameObject* arenas = find("Arenas");
        ASSERT_NE(arenas, nullptr);
        for (int i = 0; i < 3; ++i) {
            // The objects are numbered from 1 and the save from 0, so a shown value of 2 means
            // "Arena3" and "Boss3".
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(arenas->findChild("Arena" + n)->activeSelf(), i == c.shown) << i;
            EXPECT_EQ(find(("Boss" + n).c_str())->activeSelf(), i == c.shown) << i;
        }
        ASSERT_NE(Boss::inSlot(c.shown), nullptr);
        EXPECT_EQ(Boss::inSlot(c.shown)->missingContent(), std::vector<std::string>{});
        auto* burst = Boss::inSlot(c.shown)->burstObject()->getComponent<BossBurst>();
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->expBossObject.size(), BossBurst::kPieces);
        for (const ObjRef& piece : burst->expBossObject) EXPECT_TRUE(bool(piece));
        EXPECT_EQ(ArenaPicker::instance->shown, c.shown);
        EXPECT_TRUE(RunHooks::isBossFight());
        EXPECT_FALSE(RunHooks::isBossWon());
        EXPECT_FALSE(BossFightStatus::finished());
        // The warrior starts on the floor of the arena.
        for (int i = 0; i < 60; ++i) engine.frame(kFrame);
        GameObject* warrior = WarriorLink::find();
        ASSERT_NE(warrior, nullptr);
        EXPECT_NEAR(warrior->transform().position().x, -30, 0.5);
        EXPECT_NEAR(warrior->transform().position().y, -14.4, 0.1);
    }
}

TEST_F(BossSceneTest, TheFightIsWonWhenItsBossFallsAndStaysWon) {
    fight(1);
    Boss* boss = Boss::inSlot(1);
    ASSERT_NE(boss, nullptr);
    // With one health left, a single pet shot decides the fight whatever the boss's real health
    // is.
    test::BossAccess::leaveOneHealth(*boss);
    boss->receiver()->isPetAttack = true;
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_TRUE(RunHooks::isBossWon());
    EXPECT_TRUE(BossFightStatus::finished()) << "the called-in enemies and skulls stop";
    for (int i = 0; i < 300; ++i) engine.frame(kFrame);  // the burst slows time down
    EXPECT_EQ(Boss::inSlot(1), nullptr) << "the beaten boss is gone";
    // The win must not be read from the boss, whose slot is empty by now.
    EXPECT_TRUE(RunHooks::isBossWon());
}

}  // namespace
}  // namespace eb
