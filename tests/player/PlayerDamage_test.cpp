/*
 * Checks what hurts, kills and revives the warrior. A hit has two halves tested apart: a tagged
 * trigger raises a flag on the player, and the player's update turns a raised flag into lost
 * health, a new health text and bar, a gamepad shake or death. Death runs on a clock, first the
 * pose and then the restart menu, and ContinueGame() spends gold, puts the warrior back at
 * deathPosition() and starts a time of protection. Tests with several deaths wait that time out
 * before the next hit.
 */
#include "player/WarriorFixture.h"
#include "platform/ControlScheme.h"
#include "state/StatTables.h"

namespace eb::test {
namespace {

struct PlayerDamage : WarriorFixture {
    // Enough for three revivals at 300 each, which the test of repeated falls needs.
    void configure() override { base().inGameGold = 1000; }
    // A trigger with `tag` over the warrior, as an enemy's hit box would be.
    GameObject& touch(const std::string& tag) {
        GameObject& o = engine.scene()->createObject("Hit" + tag);
        o.tag = tag;
        o.transform().setPosition(pos());
        o.addComponent<BoxCollider2D>().isTrigger = true;
        return o;
    }
    std::string healthText() { return obj("HUD/HealthText").getComponent<Label>()->text; }
};

// The trigger is laid over the warrior and physics raises the flag; the amount of damage is left
// to the next test.
TEST_F(PlayerDamage, HitReceiverRaisesOneFlagPerTag) {
    struct Case {
        const char* tag;
        bool Player::*flag;
    } cases[] = {{"SAttack", &Player::struckByEnemy},
                 {"BAttack", &Player::struckByBoss},
                 {"BAttackObj", &Player::hitByThrownObject},
                 {"Obstacle", &Player::hitByTrap},
                 {"KeyObject", &Player::keyPickedUp}};
    for (const Case& c : cases) {
        bool raised = false;
        // Sampled after each physics step, because the player may use up the flag before the frame
        // ends. The "or" keeps a flag that was seen once.
        engine.afterPhysicsStep = [&] { raised = raised || p().*(c.flag); };
        GameObject& hit = touch(c.tag);
        frames(3);
        // The callback refers to this round's local variables, so it has to go before they do.
        engine.afterPhysicsStep = nullptr;
        EXPECT_TRUE(raised) << c.tag;
        destroy(hit);
        frames(2);
        // Health is filled up again so that damage from one case cannot kill the warrior in a
        // later one.
        p().curHealth = p().maxHealth;
    }
    // The trigger was present for three frames, yet it counts as one key.
    EXPECT_EQ(p().keyCount, 1);
}

TEST_F(PlayerDamage, EachKindOfHitTakesItsOwnShare) {
    base().goGameStatus = 1;
    EnemyStats::instance->sDamageValue[0] = 250;
    BossStats::instance->bDamageValue[0] = 1000;
    // Expected losses are written out as numbers. A trap takes a tenth of 1100, which is 110, even
    // with defense 5. The boss takes 950 at defense 5.7, and the revival test finds the same 950
    // at 5, so the fraction makes no difference there.
    struct Case {
        bool Player::*flag;
        float defense;
        float left;
        const char* label;
    } cases[] = {
        {&Player::struckByEnemy, 5.0f, 1100 - 240, "1100 / 860"},
        {&Player::struckByBoss, 5.7f, 1100 - 950, "1100 / 150"},
        {&Player::hitByThrownObject, 5.7f, 1100 - 94, "1100 / 1006"},
        {&Player::hitByTrap, 5.0f, 1100 - 110, "1100 / 990"},
    };
    for (const Case& c : cases) {
        p().curHealth = 1100;
        base().playerDefense = c.defense;
        // Raises the flag directly, without a collider, so the case depends on the damage rule
        // alone.
        p().*(c.flag) = true;
        frames(2);
        EXPECT_FLOAT_EQ(p().curHealth, c.left) << c.label;
        EXPECT_EQ(healthText(), c.label);
        // The bar's width is the share of health left: 860 of 1100 scales it to about 0.78.
        EXPECT_NEAR(obj("HUD/HealthBar").transform().localScale().x, c.left / 1100.0f, 1e-5f);
        EXPECT_TRUE(obj("HUD/Blood").activeSelf());
        seconds(1.1);  // past the trap and thrown-object rates
    }
    GameObject* number = engine.scene()->find("FloatingNumberRed");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getComponent<WorldLabel>()->text.front(), '-');
}

// The gamepad shakes as content says for each kind of hit, hardest for the death.
TEST_F(PlayerDamage, HitsBossStrikesAndDeathShakeTheGamepad) {
    base().goGameStatus = 1;
    const auto& rumbles = ControlScheme::current().rumbles;
    // Stops here if content lacks one of the names, since at() below would throw.
    ASSERT_TRUE(rumbles.contains("hit") && rumbles.contains("bossStrike") &&
                rumbles.contains("death"));
    std::vector<float> shaken;
    // Records the strength of each shake in place of a real gamepad.
    engine.input().setRumbler([&](float strength, double) { shaken.push_back(strength); });
    struct Case {
        bool Player::*flag;
        const char* rumble;
    } cases[] = {{&Player::struckByEnemy, "hit"},
                 {&Player::struckByBoss, "bossStrike"},
                 {&Player::hitByThrownObject, "hit"},
                 {&Player::hitByTrap, "hit"}};
    for (const Case& c : cases) {
        shaken.clear();
        p().curHealth = p().maxHealth;
        p().*(c.flag) = true;
        frames(2);
        // Comparing the whole list also proves that one hit shakes once.
        EXPECT_EQ(shaken, std::vector<float>{rumbles.at(c.rumble).strength}) << c.rumble;
        seconds(1.1);
    }
    shaken.clear();
    p().curHealth = 1;
    p().struckByEnemy = true;
    frames(2);
    // Here the last shake is checked, not the whole list, so the fatal hit may shake first as long
    // as death has the final word.
    ASSERT_FALSE(shaken.empty());
    EXPECT_EQ(shaken.back(), rumbles.at("death").strength);
    EXPECT_GT(rumbles.at("death").strength, rumbles.at("hit").strength);
    // The recorder refers to a local vector and must not stay behind when the test ends.
    engine.input().setRumbler(nullptr);
}

TEST_F(PlayerDamage, TrapHurtsOncePerRateButKillsAtATenthWhateverTheClock) {
    p().hitByTrap = true;
    frames(2);
    EXPECT_FLOAT_EQ(p().curHealth, 990);
    seconds(0.5);
    p().hitByTrap = true;
    frames(2);
    EXPECT_FLOAT_EQ(p().curHealth, 990) << "within 0.75 s a trap does nothing";
    // Exactly a tenth of 1100, the edge at which a trap kills. Little more than half a second has
    // passed since the first trap, so this also shows that the 0.75 s rate does not delay a death.
    p().curHealth = 110;
    p().hitByTrap = true;
    frames(2);
    EXPECT_TRUE(p().isDie);
    EXPECT_FLOAT_EQ(p().curHealth, 0);
}

// The warrior weighs 1, so an impulse of 5 starts a slide at 5 units per second; the ground
// stops it within about half a second, 1.3 units on, and it then stands still.
TEST_F(PlayerDamage, KnockBacksHaveTheirSizeAndTheWarriorStopsOnTheGround) {
    EXPECT_NEAR(body().mass(), 1.0f, 1e-3f);
    struct Case {
        const char* what;
        bool faceLeft;
        std::function<void()> cause;
    };
    const Case cases[] = {
        {"trap, facing right", false, [&] { p().hitByTrap = true; }},
        {"trap, facing left", true, [&] { p().hitByTrap = true; }},
        {"skill 1 on the ground", false, [&] { bar().Skill01(); }},
    };
    // Moves on by 6 for each case, so that a slide of about 1.3 starts on fresh ground.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place({x, 1.65f});
        settle();
        // flip() turns the warrior round from wherever it faces, so it is called only when the
        // side is wrong.
        if (p().facingLeft != c.faceLeft) p().flip();
        seconds(1.0);  // past the trap rate and the skill lock
        const Vec2 from = pos();
        float fastest = 0.0f;
        // The peak speed is taken after each physics step, because friction has already slowed the
        // body by the time a later frame is looked at.
        engine.afterPhysicsStep = [&] {
            fastest = std::max(fastest, std::fabs(body().velocity().x));
        };
        c.cause();
        seconds(1.0);
        engine.afterPhysicsStep = nullptr;
        const float moved = pos().x - from.x;
        EXPECT_NEAR(fastest, 5.0f, 0.25f);
        // A slide that starts at 5 and slows steadily by 9.8 per second covers 25 / 19.6, about
        // 1.28 units.
        EXPECT_NEAR(std::fabs(moved), 1.28f, 0.2f);
        EXPECT_EQ(moved < 0.0f, c.faceLeft) << "pushed the way it faces";
        // Exactly zero, not nearly: the body must come to rest. The further second below would
        // reveal a slow creep.
        EXPECT_EQ(body().velocity().x, 0.0f);
        const Vec2 still = pos();
        seconds(1.0);
        EXPECT_NEAR(pos().x, still.x, 1e-4f);
        EXPECT_NEAR(pos().y, still.y, 1e-3f);
        x += 6.0f;
        p().curHealth = p().maxHealth;
    }
}

TEST_F(PlayerDamage, DeathStopsTheWarriorAndOpensTheRestartMenu) {
    base().goGameStatus = 1;
    p().curHealth = 50;
    p().struckByEnemy = true;
    frames(2);
    EXPECT_TRUE(p().isDie);
    EXPECT_TRUE(anim().getBool("pDie_01"));
    EXPECT_FALSE(obj("HUD/Controls").activeSelf());
    // The living collider is switched off and the DieCollider object takes over for the body.
    EXPECT_FALSE(p().gameObject().getComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(obj("Player/DieCollider").activeSelf());
    Vec2 died = p().deathPosition();
    // The stick is held to the right while dead, so standing still is down to the death and not to
    // missing input.
    stick(1);
    seconds(0.8);
    stick(0);
    EXPECT_NEAR(pos().x, died.x, 0.05f) << "a dead warrior does not run";
    EXPECT_TRUE(anim().getBool("pDie_02"));
    EXPECT_FALSE(obj("HUD/RestartMenu").activeSelf());
    // The menu is due 1.75 s after death. About 0.8 s have passed and it is still hidden; 1.1 s
    // more carry the clock past that point.
    seconds(1.1);
    EXPECT_TRUE(obj("HUD/RestartMenu").activeSelf());
}

TEST_F(PlayerDamage, RevivalCosts300GoldAndProtectsForFiveSeconds) {
    // One gold short and the exact price, the two sides of the rule.
    struct Case {
        int gold;
        bool revived;
        int goldAfter;
    } cases[] = {{299, false, 299}, {300, true, 0}};
    for (const Case& c : cases) {
        p().curHealth = 10;
        p().hitByTrap = true;
        // Long enough for the restart menu to open, so the check further down really sees it
        // close.
        seconds(2);
        ASSERT_TRUE(p().isDie);
        place({3, 1.6f});  // the body moved after death: revival puts it back
        base().inGameGold = c.gold;
        p().ContinueGame();
        EXPECT_EQ(!p().isDie, c.revived) << c.gold;
        EXPECT_EQ(base().inGameGold, c.goldAfter);
        EXPECT_EQ(obj("HUD/Notice").activeSelf(), !c.revived);
        // The refused warrior is still dead. It gets gold and a second try so that the shared
        // checks below, and the next case, find it alive with no notice showing.
        if (!c.revived) {
            base().inGameGold = 1000;
            p().ContinueGame();
            obj("HUD/Notice").setActive(false);
        }
        EXPECT_NEAR(pos().x, p().deathPosition().x, 1e-4f);
        EXPECT_FLOAT_EQ(p().curHealth, 1100);
        EXPECT_EQ(healthText(), "1100 / 1100");
        EXPECT_FALSE(obj("HUD/RestartMenu").activeSelf());
        EXPECT_TRUE(obj("HUD/Controls").activeSelf());
        EXPECT_TRUE(p().revivalProtection);
        seconds(5.2);  // let protection run out before the next case
    }

    base().inGameGold = 1000;
    p().ContinueGame();  // not dead: a revive still costs and protects
    ASSERT_TRUE(p().revivalProtection);
    BossStats::instance->bDamageValue[0] = 1000;
    // With a boss damage of 1000 and defense 5 a strike takes 950, which leaves the 150 expected
    // below.
    base().playerDefense = 5;
    GameObject& strike = touch("SAttack");
    GameObject& trap = touch("Obstacle");
    frames(4);
    EXPECT_FLOAT_EQ(p().curHealth, 1100) << "enemy strikes and traps miss a protected warrior";
    // Raised as a flag, unlike the other two hits, which come through triggers. Protection covers
    // enemy strikes and traps but not this one.
    p().struckByBoss = true;
    frames(2);
    EXPECT_FLOAT_EQ(p().curHealth, 150) << "a boss strike still hurts";
    destroy(strike);
    destroy(trap);
    seconds(5.2);
    EXPECT_FALSE(p().revivalProtection);
    EXPECT_FALSE(obj("HUD/Revival").activeSelf());
}

TEST_F(PlayerDamage, FallOutDiesAtTheLevelStart) {
    place({-25, 12});
    frames(4);
    EXPECT_TRUE(p().isDie);
    EXPECT_FLOAT_EQ(p().curHealth, 1100) << "a fall does not cost health";
    // The place of death is the level's start, not the spot of the fall. Revival uses it, and
    // otherwise the warrior would come back inside the zone and fall again.
    EXPECT_EQ(p().deathPosition(), (Vec2{-74.95f, 9.94f}));
    seconds(2);
    p().ContinueGame();
    EXPECT_NEAR(pos().x, -74.95f, 1e-3f);
    EXPECT_NEAR(pos().y, 9.94f, 1e-3f);
}

// A fall is a death like any other: the death pose for 0.75 s, the restart menu 1 s later.
TEST_F(PlayerDamage, EveryDeathShowsTheRestartMenuAfterTheSameDelay) {
    struct Case {
        const char* what;
        std::function<void()> kill;
    } cases[] = {{"a trap at a tenth of health",
                  [&] {
                      // Below a tenth of 1100, so a single trap is enough to kill.
                      p().curHealth = 100;
                      p().hitByTrap = true;
                  }},
                 {"a fall", [&] {
                      place({-25, 12});
                  }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.kill();
        // Times are taken from the moment of death, which makes both cases comparable although a
        // fall needs longer to take effect.
        const double died = until([&] { return p().isDie; });
        const double pose = until([&] { return anim().getBool("pDie_02"); });
        const double menu = until([&] { return obj("HUD/RestartMenu").activeSelf(); });
        // Conditions are noticed at frame ends, so one frame of lateness is allowed, with a trace
        // for rounding.
        EXPECT_NEAR(pose - died, Player::kDieFirstSeconds, kFrame + 1e-6);
        EXPECT_NEAR(menu - died, Player::kDieFirstSeconds + Player::kRestartMenuDelay,
                    kFrame + 1e-6);
        p().ContinueGame();
        seconds(Player::kProtectionSeconds + 0.2);  // traps reach the warrior again
        settle();
    }
}

// The zone stays for the whole run: a warrior revived after a fall that falls again dies
// again, and each fall is one death.
TEST_F(PlayerDamage, EveryFallOfARunIsAFallOut) {
    auto& audio = static_cast<SilentAudio&>(engine.audio());
    // Drops the sounds of the set-up, so the count at the end covers just the three falls.
    audio.played.clear();
    // Three revivals use 900 of the 1000 gold; a fourth could not be paid for.
    for (int fall = 1; fall <= 3; ++fall) {
        SCOPED_TRACE(fall);
        place({-25, 12});
        // Waiting for the menu, with a limit of 3 s, plays each death through before the revival.
        // The menu is due 1.75 s after the death.
        until([&] { return obj("HUD/RestartMenu").activeSelf(); }, 3);
        ASSERT_TRUE(p().isDie);
        p().ContinueGame();
        EXPECT_EQ(pos(), (Vec2{-74.95f, 9.94f})) << "revived at the start";
        // Gives the zone a chance to act on the revived warrior, which must stay alive at the
        // start.
        frames(2);
        EXPECT_FALSE(p().isDie);
    }
    const long deaths =
        std::count_if(audio.played.begin(), audio.played.end(),
                      [](const SilentAudio::Played& s) { return s.clip == "player_die"; });
    EXPECT_EQ(deaths, 3) << "one death per fall";
    EXPECT_NE(engine.scene()->find("Bottom", true), nullptr);
}

TEST_F(PlayerDamage, ABeatenBossMeansTheWarriorCanNoLongerDie) {
    // The fight counts as running and as won at the same time: the boss is beaten, but a last
    // strike still lands.
    RunHooks::bossFightRunning = [] { return true; };
    RunHooks::bossFightWon = [] { return true; };
    p().curHealth = 10;
    p().struckByBoss = true;
    frames(2);
    EXPECT_FALSE(p().isDie);
}

}  // namespace
}  // namespace eb::test
