/*
 * Checks the damage calculation for enemies in two layers. The DamageRule tests call
 * computeHitDamage, damageLabel and DamageState directly with fixed numbers, and the
 * DamageStepScene tests run runDamageStep on a real receiver with a health bar, sound and floating
 * numbers. Chance is removed by rolls, which supplies the critical rolls in a set order. The step
 * reads the receiver's flags, changes the state, updates bar and labels, and clears the flags.
 */
#include "enemies/DamageStep.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "enemies/EnemyHitReceiver.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace eb {
namespace {

// Hands out the given rolls in order, then 50s.
CriticRoll rolls(std::vector<float> values) {
    // The queue is held by a shared pointer because a std::function may be copied. Copies then
    // draw from the same queue instead of starting again at the first roll.
    auto queue = std::make_shared<std::deque<float>>(values.begin(), values.end());
    return [queue] {
        // 50 is not below the critic value of 11 used for the warrior and pet, so a roll that a
        // case doesn't list comes out normal.
        if (queue->empty()) return 50.0f;
        float v = queue->front();
        queue->pop_front();
        return v;
    };
}

constexpr float kNormal = 99.0f;  // a roll above every critic value used below
constexpr float kCritical = 1.0f;

struct DamageCase {
    const char* name;
    PendingHits hits;
    AttackerValues attackers;
    float defence;
    std::vector<float> rolls;
    float damage;
    bool critical;
};

// In order: the warrior's damage and critic value, the pet's damage and critic value, and the
// potion bonus. The second set differs in the bonus of 15 alone.
const AttackerValues kWarrior{100, 11, 50, 11, 0};
const AttackerValues kWithPotion{100, 11, 50, 11, 15};

TEST(DamageRule, PercentDefenceTable) {
    // With defence 20 a strike of 100 does 80, and a critical one 160. The potion is added after
    // defence and doubling, so they become 95 and 175. A pet shot of 50 does 40, or 80 when
    // critical, and a skill does 3 * 80 = 240, or 480. Rolls are used in the order strike, pet,
    // skill, and one critical roll among them marks the whole result.
    const DamageCase cases[] = {
        {"normal strike", {true, false, false}, kWarrior, 20, {kNormal}, 80, false},
        {"critical strike", {true, false, false}, kWarrior, 20, {kCritical}, 160, true},
        {"critical strike with potion",
         {true, false, false},
         kWithPotion,
         20,
         {kCritical},
         175,
         true},
        {"normal strike with potion", {true, false, false}, kWithPotion, 20, {kNormal}, 95, false},
        {"critical pet shot ignores potion",
         {false, true, false},
         kWithPotion,
         20,
         {kCritical},
         80,
         true},
        {"normal pet shot", {false, true, false}, kWithPotion, 20, {kNormal}, 40, false},
        {"skill triples", {false, false, true}, kWarrior, 20, {kNormal}, 240, false},
        {"critical skill six times", {false, false, true}, kWarrior, 20, {kCritical}, 480, true},
        {"potion not on skills", {false, false, true}, kWithPotion, 20, {kNormal}, 240, false},
        {"defence 100 stops all",
         {true, true, true},
         kWarrior,
         100,
         {kCritical, kCritical},
         0,
         true},
        {"defence above 100 heals", {true, false, false}, kWarrior, 120, {kNormal}, -20, false},
        // The game's order of float operations: 10 + (10 / -100) * 60 is exactly 4, where
        // 10 * (1 - 0.6) falls just short and would cut to 3.
        {"single-precision order", {true, false, false}, {10, 0, 0, 0, 0}, 60, {kNormal}, 4, false},
        {"cut toward zero", {true, false, false}, {97, 0, 0, 0, 0}, 41, {kNormal}, 57, false},
        {"negative cut toward zero",
         {true, false, false},
         {1, 0, 0, 0, 0},
         170,
         {kNormal},
         0,
         false},
        // Strike first, skill last: the skill's damage wins, the strike's critical stays.
        {"strike and skill in one frame",
         {true, false, true},
         kWarrior,
         20,
         {kCritical, kNormal},
         240,
         true},
        {"all three, pet critical",
         {true, true, true},
         kWarrior,
         20,
         {kNormal, kCritical, kNormal},
         240,
         true},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        HitResult r = computeHitDamage(c.hits, c.attackers, c.defence, DefenceRule::Percent, true,
                                       rolls(c.rolls));
        // The comparison is exact on purpose, since the results are cut to whole numbers. A hit of
        // 1 against defence 170 gives -0.7, which is cut to zero, and a negative zero still equals
        // 0.
        EXPECT_EQ(r.damage, c.damage);
        EXPECT_EQ(r.critical, c.critical);
    }
}

TEST(DamageRule, CriticalNeedsARollStrictlyBelowTheCriticValue) {
    struct Case {
        float critic, roll;
        bool critical;
    };
    const Case cases[] = {
        {1, 1, false},       // a critic of 1 never hits: the roll is at least 1
        {11, 10.99f, true},  //
        {11, 11, false},     // equal is not below
        {101, 100, true},    // above 100 always hits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.critic);
        // Pet and potion values are zero, so the strike's own roll decides the outcome.
        AttackerValues a{100, c.critic, 0, 0, 0};
        HitResult r = computeHitDamage({true, false, false}, a, 0, DefenceRule::Percent, true,
                                       rolls({c.roll}));
        EXPECT_EQ(r.critical, c.critical);
    }
}

TEST(DamageRule, FlatDefenceKeepsFractions) {
    // Flat defence is taken off before the skill triples the damage: (100.5 - 20) * 3 = 241.5.
    // Taking it off afterwards would give 281.5.
    HitResult r = computeHitDamage({false, false, true}, {100.5f, 0, 0, 0, 0}, 20,
                                   DefenceRule::Flat, false, rolls({kNormal}));
    EXPECT_FLOAT_EQ(r.damage, 241.5f);
    EXPECT_EQ(damageLabel(241.5f, false), "-241.5");
}

TEST(DamageRule, Labels) {
    EXPECT_EQ(damageLabel(57, true), "-57");
    EXPECT_EQ(damageLabel(0, true), "-0");
    // Negative zero is what cutting a small negative damage produces, and it must not gain a
    // second minus sign. A real negative such as -20 keeps its own sign behind the label's, giving
    // two.
    EXPECT_EQ(damageLabel(-0.0f, true), "-0");
    EXPECT_EQ(damageLabel(-20, true), "--20");
    EXPECT_EQ(damageLabel(80, false), "-80");
}

TEST(DamageRule, DyingStartsOnceAtTheThreshold) {
    struct Case {
        float left, hit;
        bool dies;
    };
    // Health equal to the threshold already counts as dying: 150 - 50 = 100 starts it and 150 - 49
    // = 101 does not. The last case starts at 100 and needs no damage at all.
    for (Case c : {Case{150, 50, true}, Case{150, 49, false}, Case{100, 0, true}}) {
        DamageState s;
        s.setMaxHealth(c.left);
        s.curHealth -= c.hit;
        EXPECT_EQ(s.startDying(100), c.dies) << c.left << " - " << c.hit;
        // Where dying has started, the state remembers it, so a caller may ask again in later
        // frames without repeating the death.
        EXPECT_FALSE(s.startDying(100)) << "a second call never starts it again";
    }
}

// The step on a real hit receiver, with the game's number templates.
struct DamageStepScene : ::testing::Test {
    void SetUp() override {
        setupGameContent(engine);
        engine.scenes().add("T", [this](Scene& s) {
            GameObject& enemy = s.createObject("Enemy");
            enemy.transform().setPosition({3, 1});
            audio = &enemy.addComponent<AudioSource>();
            receiver = &s.createObject("Receiver", &enemy).addComponent<EnemyHitReceiver>();
            bar = &s.createObject("Bar", &enemy);
            // The height differs from 1 so that a test can tell whether a hit rescales the width
            // alone.
            bar->transform().setLocalScale({1, 0.25f});
        });
        engine.loadSceneNow("T");
        setup.whiteText = engine.templates().find("FloatingNumberWhite");
        setup.yellowText = engine.templates().find("FloatingNumberYellow");
        setup.healthBar = bar;
        setup.audio = audio;
        setup.bloodClip = "hit";
        setup.volume = 0.5f;
        setup.defence = 20;
        state.setMaxHealth(400);
    }
    std::vector<GameObject*> numbers() const {
        std::vector<GameObject*> out;
        for (auto& o : engine.scene()->objects())
            if (!o->removed() && o->name.starts_with("FloatingNumber")) out.push_back(o.get());
        return out;
    }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto& p : static_cast<SilentAudio&>(engine.audio()).played) out.push_back(p.clip);
        return out;
    }

    Engine engine;
    AudioSource* audio = nullptr;
    EnemyHitReceiver* receiver = nullptr;
    GameObject* bar = nullptr;
    DamageSetup setup;
    DamageState state;
};

TEST_F(DamageStepScene, StrikeAndSkillInOneFrameGiveOneNumberAndOneHealthLoss) {
    receiver->isPlayerAttack = true;
    receiver->isSkillAttack = true;
    // The strike does 80 and the skill 240, but they are not added up: the skill's value replaces
    // the strike's. Health goes from 400 to 160, and 160 / 400 = 0.4 becomes the width of the bar.
    ASSERT_TRUE(
        runDamageStep(*receiver, state, setup, kWarrior, {3, 1}, rolls({kNormal, kNormal})));

    // The flags have to be used up by the step, or the same hit would land again in the next
    // frame.
    EXPECT_FALSE(receiver->anyHit());
    EXPECT_EQ(state.attackDamageValue, 240);
    EXPECT_EQ(state.curHealth, 160);
    EXPECT_FLOAT_EQ(state.calHealth, 0.4f);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.4f);
    EXPECT_FLOAT_EQ(bar->transform().localScale().y, 0.25f);
    // The one sound comes from the strike, as a skill alone makes none.
    EXPECT_EQ(sounds(), std::vector<std::string>{"hit"});

    auto made = numbers();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, "FloatingNumberWhite");
    EXPECT_EQ(made[0]->getComponent<WorldLabel>()->text, "-240");
    // The number appears 2.5 above the position passed in.
    EXPECT_EQ(made[0]->transform().position(), (Vec2{3, 3.5f}));
}

TEST_F(DamageStepScene, CriticalShowsYellowAndNoFlagDoesNothing) {
    // Without a flag the step returns false and creates no number.
    EXPECT_FALSE(runDamageStep(*receiver, state, setup, kWarrior, {3, 1}, rolls({})));
    EXPECT_TRUE(numbers().empty());

    receiver->isPetAttack = true;
    // The pet's 50 less 20 percent is 40, doubled by the critical roll to 80.
    runDamageStep(*receiver, state, setup, kWarrior, {3, 1}, rolls({kCritical}));
    auto made = numbers();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, "FloatingNumberYellow");
    EXPECT_EQ(made[0]->getComponent<WorldLabel>()->text, "-80");
    // The critical mark is cleared again once the number has been made, so it cannot colour the
    // next hit.
    EXPECT_FALSE(state.isCritic);
    EXPECT_TRUE(sounds().empty()) << "the blood sound is for strikes only";
}

TEST_F(DamageStepScene, HealthBarNeverGoesBelowZero) {
    state.setMaxHealth(100);
    receiver->isSkillAttack = true;
    runDamageStep(*receiver, state, setup, kWarrior, {3, 1}, rolls({kNormal}));
    // 100 - 240 = -140 is kept as it is in the health, while the share used for the bar stops at
    // 0. A negative share would flip the bar to the other side.
    EXPECT_EQ(state.curHealth, -140);
    EXPECT_EQ(state.calHealth, 0);
    EXPECT_EQ(bar->transform().localScale().x, 0);
}

}  // namespace
}  // namespace eb
