/*
 * Drives the warrior's strikes, skills and potions through queued controls and direct calls to the
 * skill bar, then reads the results from the player, the animator, the save state and the
 * interface labels. Short-lived states, such as a hit box that lives for less than a frame, are
 * caught by a hook that the engine runs after each physics step. The skill bar raises a request
 * and its cool-down at once, while the warrior takes the request up in a later frame, so skill
 * tests run a few frames between the two.
 */
#include <vector>

#include "player/WarriorFixture.h"

namespace eb::test {
namespace {

using PlayerAttack = WarriorFixture;

TEST_F(PlayerAttack, HoldingFireStrikesOneTwoThreeOneWithAShortHitBox) {
    EXPECT_EQ(obj("Player/AttackBox").tag, "PLAttack");
    EXPECT_EQ(obj("Player/AttackBox").parent(), &p().gameObject());
    for (const char* box : {"Player/SkillBox01", "Player/SkillBox02", "Player/SkillBox03"})
        EXPECT_EQ(obj(box).tag, "PLSAttack") << box;

    struct Strike {
        int combo;
        float time;
        float x;
        bool boxShown;
    };
    std::vector<Strike> strikes;
    int last = 0;
    // A strike is recorded in the very step where the combo number changes, because the hit box is
    // already gone when the frames that follow have run. Zero is not a strike, but it still
    // updates the last value, so a strike 1 after a reset would be recorded again.
    engine.afterPhysicsStep = [&] {
        if (p().comboStep() != last && p().comboStep() != 0)
            strikes.push_back({p().comboStep(), float(engine.time()), pos().x,
                               obj("Player/AttackBox").activeSelf()});
        last = p().comboStep();
    };
    down("Fire");
    seconds(1.3);
    up("Fire");
    // The hook refers to locals of this test, so it is removed as soon as recording ends.
    engine.afterPhysicsStep = nullptr;
    ASSERT_GE(strikes.size(), 4u);
    int expected[] = {1, 2, 3, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(strikes[i].combo, expected[i]);
        EXPECT_TRUE(strikes[i].boxShown);
    }
    EXPECT_NEAR(strikes[1].time - strikes[0].time, 0.36f, 0.02f);
    // The position is sampled at the start of each strike, so this distance is what strike 1
    // covered before strike 2 began.
    EXPECT_GT(strikes[1].x - strikes[0].x, 0.3f) << "strike 1 lunges forward";
    // Only strike 3's own step lunges between the starts of strikes 2 and 3.
    EXPECT_NEAR(strikes[2].x - strikes[1].x, 3.0f * 0.02f, 1e-4f) << "strike 2 stands";
    frames(2);
    EXPECT_FALSE(obj("Player/AttackBox").activeSelf()) << "the hit box lives 0.01 s";

    seconds(0.6);
    EXPECT_EQ(p().comboStep(), 0) << "the combo resets 0.5 s after the last strike";
    EXPECT_FALSE(p().attacking());
    tap("Fire");
    EXPECT_EQ(p().comboStep(), 1);
}

TEST_F(PlayerAttack, AttackingSlowsTheRun) {
    std::vector<std::pair<int, float>> steps;
    engine.afterPhysicsStep = [&] { steps.emplace_back(p().comboStep(), pos().x); };
    stick(1);
    down("Fire");
    seconds(0.7);
    engine.afterPhysicsStep = nullptr;
    bool sawStrike2 = false;
    // Both ends of a step must lie in strike 2, since the step that starts another strike may
    // carry that strike's lunge. A slowed step is 5.5 x 0.02 = 0.11 units, against 0.21 at the
    // full run speed of 10.5.
    for (std::size_t i = 1; i < steps.size(); ++i)
        if (steps[i].first == 2 && steps[i - 1].first == 2) {
            EXPECT_NEAR(steps[i].second - steps[i - 1].second, 5.5f * 0.02f, 1e-3f);
            sawStrike2 = true;
        }
    // Without this the test would pass even if the loop never met two neighbouring steps of strike
    // 2.
    EXPECT_TRUE(sawStrike2);
}

TEST_F(PlayerAttack, AnAirStrikeEndsADashAndWaitsTwiceAsLong) {
    place({-5, 9});
    frames(2);
    tap("Dash");
    ASSERT_TRUE(p().dashing());
    float x = pos().x;
    tap("Fire");
    EXPECT_FALSE(p().dashing());
    EXPECT_TRUE(p().airAttacking());
    EXPECT_TRUE(anim().getBool("pJAttack"));
    // About twice the 0.36 s between ground strikes. The tap itself runs three frames, 0.05 s,
    // which the tolerance has to cover.
    EXPECT_NEAR(p().nextAttackTime() - engine.time(), 0.7, 0.05);
    frames(3);
    // A dash still running at 25 units per second would add 1.25 units in these three frames
    // alone, well over the limit.
    EXPECT_NEAR(pos().x, x, 0.6f) << "the dash stopped";
    seconds(0.4);
    EXPECT_FALSE(p().airAttacking());
    EXPECT_EQ(p().comboStep(), 0);
}

TEST_F(PlayerAttack, SkillRunsThreeQuartersOfASecondWithATenthOfHitBox) {
    frames(2);  // the shared lock opens one frame after the start
    bar().Skill01();
    EXPECT_TRUE(bar().skill1Cooling);
    EXPECT_TRUE(bar().skill1Requested);
    frames(2);
    EXPECT_TRUE(p().castingSkill());
    EXPECT_TRUE(anim().getBool("pSkill_01"));
    EXPECT_TRUE(obj("Player/SkillBox01").activeSelf());
    // The warrior clears the request when it takes it up, so one call gives one cast.
    EXPECT_FALSE(bar().skill1Requested);
    seconds(0.15);
    EXPECT_FALSE(obj("Player/SkillBox01").activeSelf());
    // The warrior faces right here, so a turn would show as a scale of -1.
    stick(-1);
    frames(5);
    EXPECT_EQ(p().transform().localScale().x, 1.0f) << "no turning during a skill";
    down("Fire");
    frames(2);
    EXPECT_EQ(p().comboStep(), 0) << "no strike during a skill";
    up("Fire");
    stick(0);
    seconds(0.7);
    EXPECT_FALSE(p().castingSkill());
    EXPECT_FALSE(anim().getBool("pSkill_01"));
    // The body's normal gravity scale must be back once the skill is over.
    EXPECT_FLOAT_EQ(body().gravityScale, 2.5f);
}

TEST_F(PlayerAttack, SkillTwoHoldsTheWarriorAtItsHeightInTheAir) {
    place({0, 8});
    frames(2);
    bar().Skill02();
    frames(2);
    // The height is read after the cast has begun, so the short fall before it does not count.
    float y = pos().y;
    seconds(0.5);
    EXPECT_TRUE(p().holdingSkill());
    // Held at its height each step (a free fall would have dropped about 3 units).
    EXPECT_NEAR(pos().y, y, 0.35f);
    seconds(0.4);
    EXPECT_FALSE(p().holdingSkill());
    frames(10);
    EXPECT_LT(pos().y, y - 0.1f) << "falls again after the hold";
}

TEST_F(PlayerAttack, SkillsAreGatedByLevelAndByTheSharedLock) {
    struct Case {
        int level;
        int skill;
        bool allowed;
    } cases[] = {{4, 2, false}, {5, 2, true}, {9, 3, false}, {10, 3, true}, {1, 1, true}};
    for (const Case& c : cases) {
        seconds(1.2);  // lock open, no skill running
        // The result is read from these flags, so a cool-down left by the case before would look
        // like a started skill.
        bar().skill1Cooling = bar().skill2Cooling = bar().skill3Cooling = false;
        bar().upgradeLevel = c.level;
        if (c.skill == 1) bar().Skill01();
        if (c.skill == 2) bar().Skill02();
        if (c.skill == 3) bar().Skill03();
        bool started = c.skill == 1   ? bar().skill1Cooling
                       : c.skill == 2 ? bar().skill2Cooling
                                      : bar().skill3Cooling;
        EXPECT_EQ(started, c.allowed) << "skill " << c.skill << " at level " << c.level;
        // A refused skill must leave the shared lock open, or it would block the other skills for
        // nothing.
        EXPECT_EQ(!bar().sharedLockOpen, c.allowed);
    }

    bar().upgradeLevel = 10;
    seconds(1.2);
    bar().skill1Cooling = bar().skill2Cooling = bar().skill3Cooling = false;
    bar().Skill01();
    bar().Skill02();
    EXPECT_TRUE(bar().skill1Cooling);
    EXPECT_FALSE(bar().skill2Cooling) << "the second skill within a second is refused";
    seconds(1.1);
    bar().Skill02();
    EXPECT_TRUE(bar().skill2Cooling);
}

TEST_F(PlayerAttack, HealthPotionHealsATenthUpToTheMaximumAndIsRefusedAtFullHealth) {
    int pots = base().potHp;
    bar().HealthSkill();
    EXPECT_EQ(base().potHp, pots) << "refused at full health";
    EXPECT_FALSE(bar().healthPotionCooling);

    struct Case {
        float before;
        float after;
        const char* label;
    } cases[] = {{1050, 1100, "1100 / 1100"}, {500, 610, "1100 / 610"}};
    // A potion heals 110, a tenth of 1100: 1050 + 110 is capped at 1100, and 500 + 110 gives 610.
    // The label puts the maximum first.
    for (const Case& c : cases) {
        // Reopened by hand so that the second case can drink at once; together the two cases use
        // up two potions.
        bar().healthPotionCooling = false;
        p().curHealth = c.before;
        bar().HealthSkill();
        frames(1);
        EXPECT_FLOAT_EQ(p().curHealth, c.after);
        EXPECT_EQ(obj("HUD/HealthText").getComponent<Label>()->text, c.label);
        EXPECT_TRUE(obj("Player/BuffHealth").activeSelf());
    }
    EXPECT_EQ(base().potHp, pots - 2);
}

TEST_F(PlayerAttack, AttackPotionBonusIsSavedAndEndsWithItsCoolDown) {
    base().playerDamage = 115;
    base().atkSkillTemp = 3;  // left over from an earlier run: a new potion adds to it
    int pots = base().potAtk;
    bar().AtkSkill();
    frames(1);
    // A tenth of 115 is 11.5, which rounds to 12, and the 3 left over make 15.
    EXPECT_FLOAT_EQ(base().atkSkillTemp, 15.0f);
    EXPECT_EQ(base().potAtk, pots - 1);
    bar().AtkSkill();
    EXPECT_EQ(base().potAtk, pots - 1) << "refused while cooling down";
    seconds(6.2);
    EXPECT_FALSE(bar().attackPotionCooling);
    // The whole bonus goes back to zero, including the 3 that was there before this potion.
    EXPECT_FLOAT_EQ(base().atkSkillTemp, 0.0f);
    EXPECT_EQ(obj("HUD/AtkCount").getComponent<Label>()->text, std::to_string(pots - 1));
}

}  // namespace
}  // namespace eb::test
