#include "enemies/ArenaEnemy.h"

#include "enemies/BossFightStatus.h"
#include "enemies/EnemyFixture.h"
#include "enemies/EnemyHitReceiver.h"
#include "game/Combat.h"
#include "support/ContentFields.h"

namespace eb {
namespace {

constexpr float kWalkY = 0.75f;  // the template's body stands at this height on y = 0 ground

struct ArenaEnemyTest : test::EnemyFixture {
    // The warrior at `warriorX`, a fight-status stand-in, boss fight `boss` in the save and
    // one arena enemy at `enemyX`.
    void load(float warriorX, float enemyX, int boss = 0, test::SpawnRow row = test::SpawnRow()) {
        EnemyFixture::load(
            {warriorX, 1},
            [&](Scene& s) {
                // The base `load` creates the SaveState before it runs this callback, so `save`
                // already points into the new scene here.
                fight = &s.createObject("Fight").addComponent<BossFightStatus>();
                save->currentBossNumber = boss;
                // With no critical hits, damage is fixed: a plain hit takes 100 and a skill hit
                // 300 at defence 0.
                save->playerDamage = 100;
                save->playerCritic = 0;
            },
            row);
        GameObject& e = spawn("ArenaEnemy", {enemyX, kWalkY});
        test::setContentFields(*e.getComponent<ArenaEnemy>(), {{"posY", kWalkY}});
        enemy = e.getComponentRef<ArenaEnemy>();
        // Tests read health, facing and animation straight after `load`, so the enemy needs one
        // frame behind it.
        frames(1);
    }
    float x() { return enemy->transform().position().x; }
    // The flag rises when the strike starts; the hit box follows `kHitBoxDelay` later.
    bool striking() { return animBool(enemy->gameObject(), "S_Attack"); }
    bool walking() { return animBool(enemy->gameObject(), "S_Follow"); }

    BossFightStatus* fight = nullptr;
    Ref<ArenaEnemy> enemy;
};

TEST_F(ArenaEnemyTest, WalksAtAFarWarriorAndStrikesJustAfterHalfASecondInReach) {
    load(-30, 30);
    EXPECT_LT(enemy->transform().localScale().x, 0) << "turned to the warrior at once";
    EXPECT_TRUE(walking());
    seconds(1);
    EXPECT_NEAR(x(), 30 - ArenaEnemy::kChaseSpeed, 0.15) << "no detection range";

    double reach = until([&] { return enemy->warriorInReach(); }, 15);
    double strike = until([&] { return striking(); });
    // The frame that found the warrior in reach counts its own frame time.
    const double inReach = strike - reach + kFrame;
    // Conditions are seen at frame ends, so the wait may overshoot by up to one frame, while 1e-6
    // absorbs rounding.
    EXPECT_GT(inReach, ArenaEnemy::kStrikeWait - 1e-6);
    EXPECT_LE(inReach, ArenaEnemy::kStrikeWait + kFrame + 1e-6);
    EXPECT_FALSE(walking());
    double shown = until([&] { return enemy->strikeHitBox()->activeSelf(); });
    EXPECT_NEAR(shown - strike, ArenaEnemy::kHitBoxDelay, kFrame + 1e-6);
}

TEST_F(ArenaEnemyTest, FirstStrikeNeedsNoWaitAtTheStartOfTheClock) {
    load(-2.4f, 0);  // in reach after a step
    double strike = until([&] { return striking(); }, 2);
    // `strike` is the game clock itself, not a difference, so the four frames of slack must cover
    // the load frame and the approach.
    EXPECT_LT(strike, ArenaEnemy::kStrikeWait + 4 * kFrame);
}

TEST_F(ArenaEnemyTest, TakesHealthAndDefenceFromTheBossFightsRow) {
    // Row 1 differs from the default 400 health and 0 defence, so reading a wrong row would show.
    load(-30, 0, 1, {1, 700, 50});
    EXPECT_EQ(enemy->currentBossNumber, 1);
    EXPECT_EQ(enemy->damage.curHealth, 700);
    float before = x();
    enemy->receiver()->isSkillAttack = true;  // 3 x (100 less 50 %)
    frames(1);
    // 100 less 50 % is 50, times 3 is 150, and 700 - 150 leaves 550.
    EXPECT_EQ(enemy->damage.curHealth, 550);
    GameObject* number = engine.scene()->find("FloatingNumberWhite");
    ASSERT_NE(number, nullptr);
    EXPECT_NEAR(number->transform().position().x, before + ArenaEnemy::kTextOffset.x, 0.1f);
}

TEST_F(ArenaEnemyTest, StopsAtOnceWhenTheFightIsWonOrTheWarriorDies) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "fight won" : "warrior dead");
        load(-30, 10);
        seconds(0.5);
        if (won)
            fight->isFinisBoss = true;
        else
            warriorDead = true;
        frames(1);
        EXPECT_FALSE(walking());
        float stopped = x();
        enemy->receiver()->isPlayerAttack = true;
        seconds(0.7);
        EXPECT_EQ(x(), stopped);
        EXPECT_TRUE(enemy->healthBarObject()->activeSelf());
        // The bar is checked about 0.7 s and 0.8 s after the stop, on either side of 0.75 s.
        seconds(0.1);
        EXPECT_FALSE(enemy->healthBarObject()->activeSelf()) << "0.75 s after it stopped";
        EXPECT_TRUE(enemy->receiver()->isPlayerAttack) << "hits wait";
        EXPECT_EQ(enemy->damage.curHealth, 400);
        // Nothing here reopens a won fight, so the revival check applies to the second pass alone.
        if (won) continue;
        warriorDead = false;
        frames(1);
        EXPECT_EQ(enemy->damage.curHealth, 300) << "revived: the hit lands";
    }
}

TEST_F(ArenaEnemyTest, DiesCountedSilentWithoutGoldFlungTheWayTheWarriorFaces) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        load(5, 0);  // the warrior stands right of the enemy: only its facing decides
        face(*warrior, facing);
        // Compared as differences, because both passes share one save directory and earlier kills
        // may be loaded again.
        int kills = save->achievementTemp[0];
        int runKills = save->inPlayStockMonster;
        enemy->receiver()->isSkillAttack = true;  // 300 of 400: 100 left, which is dying
        frames(1);
        EXPECT_TRUE(enemy->damage.dieStatus);
        EXPECT_EQ(save->achievementTemp[0], kills + 1);
        EXPECT_EQ(save->inPlayStockMonster, runKills + 1);
        EXPECT_FLOAT_EQ(enemy->transform().rotation(), facing > 0 ? -60 : 60);
        seconds(0.1);
        // Multiplying by `facing` makes a fling in the warrior's direction positive in both
        // passes.
        EXPECT_GT(enemy->getComponent<Rigidbody2D>()->velocity().x * facing, 1);
        seconds(0.15);
        EXPECT_FALSE(enemy) << "removed 0.25 s after dying started";
        EXPECT_EQ(countNamed("SpawnDieEffect"), 1);
        EXPECT_EQ(countNamed("GoldPickup"), 0);
        EXPECT_TRUE(static_cast<SilentAudio&>(engine.audio()).played.empty());
    }
}

}  // namespace
}  // namespace eb
