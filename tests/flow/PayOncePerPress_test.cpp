/*
 * Drives the boss, level and hub scenes through the fixture and checks what SaveState holds after
 * presses that share a frame. Helpers write a starting save, open a scene and bring it to the
 * moment a button is on screen. A table gives each button that path, the counter to watch and the
 * value expected. One loop runs the whole table in a single fixture, so a row must set its own
 * starting amounts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bosses/Boss.h"
#include "enemies/EnemyHitReceiver.h"
#include "flow/SceneFixture.h"
#include "game/RunHooks.h"
#include "player/Player.h"
#include "support/BossAccess.h"

namespace eb {
namespace {

// Every button that spends something (keys, gold, stamina, red stones, pet eggs, potions or the
// items sold), pressed twice within one frame (two fingers, a fast double tap, a script): it
// pays once. And once a press has sent the game to another scene, nothing else pressed in that
// frame pays.
struct PayOncePerPress : test::SceneFixture {
    // Boss::instance is static, so a boss from an earlier test could still sit in a slot and be
    // found by Boss::inSlot.
    PayOncePerPress() {
        for (auto& slot : Boss::instance) slot.reset();
    }
    ~PayOncePerPress() override { RunHooks::clear(); }

    // Opens BGAME directly, past the BOSS buttons that take keys, so the fight starts with the
    // full amount given here.
    void fight(int boss, int keys) {
        withSave([&](SaveState& b) {
            b.currentBossNumber = boss;
            b.goGameStatus = kGoBoss;
            b.playerUpLevel = 20;
            b.itemKey = keys;
        });
        open("BGAME");
        seconds(3.5);
    }
    void level(const std::function<void(SaveState&)>& change) {
        withSave([&](SaveState& b) {
            b.currentLevelNumber = 0;
            b.goGameStatus = 1;
            change(b);
        });
        open("LGAME");
        seconds(3.5);
    }
    void hub(const std::function<void(SaveState&)>& change) {
        withSave([&](SaveState& b) {
            b.voteBool = true;
            b.achievementTemp = {};
            change(b);
        });
        open("PUBLIC");
    }
    // Only prepares the death: the hit is taken when later frames run, so callers wait with
    // untilShown.
    void killWarrior() {
        Player::instance->curHealth = 1;
        Player::instance->hitByTrap = true;
    }
    // Gives up after 1200 frames; the last look decides the result, so running out of time returns
    // false.
    bool untilShown(const std::string& path) {
        for (int i = 0; i < 60 * 20 && !shown(path); ++i) frames(1);
        return shown(path);
    }
    // Two presses of `button` that land in the same frame.
    void pressTwice(const std::string& button) {
        // Both presses must be queued before the frame runs. A frame between them would make two
        // separate presses, which may rightly pay twice.
        engine.ui().queuePress(button);
        engine.ui().queuePress(button);
        frames(1);
    }
};

// The counter is what the press changes, not always what it costs: UpgradeWarrior is checked by
// the level going from 3 to 4.
struct Paying {
    const char* button;
    std::function<void(PayOncePerPress&)> reach;  // up to the screen that shows the button
    int SaveState::*spent;
    int left;  // what is left after one press
};

TEST_F(PayOncePerPress, EveryPayingButtonPaysOncePerFrame) {
    using T = PayOncePerPress;
    // The returned function keeps copies of keys and level, since it is called after this one has
    // returned. The default level 20 keeps the low-level question away.
    auto boss = [](int keys, int level = 20) {
        return [=](T& t) {
            t.withSave([&](SaveState& b) {
                b.itemKey = keys;
                b.playerUpLevel = level;
            });
            t.open("BOSS");
        };
    };
    // Gives the shop rows one common start, from which their expected values follow: 50 of an item
    // becomes 51 bought or 49 sold, 10 potions become 11 or 9, level 3 becomes 4. The optional sub
    // is a second press, for buttons one tab deeper.
    auto shop = [](const char* tab, const char* sub = nullptr) {
        return [=](T& t) {
            t.hub([](SaveState& b) {
                b.inGameGold = 100000;
                b.itemRedStone = b.itemPetEgg = b.itemKey = b.itemStamina = 50;
                b.potHp = b.potAtk = 10;
                b.playerUpLevel = b.petUpLevel = 3;
            });
            t.press(tab);
            if (sub) t.press(sub);
        };
    };
    // Where a counter goes down, the start covers two payments, so a second charge would show and
    // not be refused for want of means: Boss_1 takes 10 of 25 keys and leaves 15, while paying
    // twice would leave 5.
    const std::vector<Paying> table = {
        {"Boss_1", boss(25), &SaveState::itemKey, 15},
        {"Boss_2", boss(50), &SaveState::itemKey, 30},
        {"Boss_3", boss(70), &SaveState::itemKey, 40},
        {"FightAnyway",
         [&](T& t) {
             boss(25, 1)(t);
             t.press("Boss_1");  // a warrior below level 5 is asked first
         },
         &SaveState::itemKey, 15},
        {"PauseReplay",
         [](T& t) {
             t.fight(0, 12);
             t.press("PauseButton");
         },
         &SaveState::itemKey, 7},
        {"FinishReplay",
         [](T& t) {
             // With the win the count stands at 30 before the press, and the replay's price of 10
             // brings it back to 20.
             t.fight(1, 20);  // and 10 more for the win
             Boss* b = Boss::inSlot(1);
             test::BossAccess::leaveOneHealth(*b);
             b->receiver()->isPetAttack = true;
             ASSERT_TRUE(t.untilShown("Canvas/BossFinish"));
         },
         &SaveState::itemKey, 20},
        {"RestartReplay",
         [](T& t) {
             t.fight(2, 40);
             t.killWarrior();
             ASSERT_TRUE(t.untilShown("t_Restart/RestartMenu"));
         },
         &SaveState::itemKey, 25},
        {"StartLevel",
         [](T& t) {
             t.withSave([](SaveState& b) { b.itemStamina = 5; });
             t.open("LEVEL");
             t.press("LBtn1");
         },
         &SaveState::itemStamina, 4},
        {"FinishNext",
         [](T& t) {
             t.level([](SaveState& b) { b.itemStamina = 5; });
             t.find("Canvas/FinishMenu")->setActive(true);
             t.seconds(0.8);
         },
         &SaveState::itemStamina, 4},
        {"RestartFinish",
         [](T& t) {
             t.level([](SaveState& b) { b.inGameGold = 2500; });
             t.find("Canvas/t_Restart")->setActive(true);
             t.seconds(0.8);
         },
         &SaveState::inGameGold, 1500},
        {"RestartRevive",
         [](T& t) {
             t.level([](SaveState& b) { b.inGameGold = 1000; });
             t.killWarrior();
             ASSERT_TRUE(t.untilShown("Canvas/t_Restart/RestartMenu"));
             t.seconds(0.5);
         },
         &SaveState::inGameGold, 700},
        {"PotHpButton",
         [](T& t) {
             t.level([](SaveState& b) { b.potHp = 10; });
             Player::instance->curHealth = 100;  // a potion is drunk only when it helps
         },
         &SaveState::potHp, 9},
        {"PotAtkButton", [](T& t) { t.level([](SaveState& b) { b.potAtk = 10; }); },
         &SaveState::potAtk, 9},
        {"BuyKey", shop("Shop"), &SaveState::itemKey, 51},
        {"SellKey", shop("Shop"), &SaveState::itemKey, 49},
        {"SellRedStone", shop("Shop"), &SaveState::itemRedStone, 49},
        {"SellPetEgg", shop("Shop"), &SaveState::itemPetEgg, 49},
        {"SellStamina", shop("Shop"), &SaveState::itemStamina, 49},
        {"BuyRedStone", shop("Shop"), &SaveState::itemRedStone, 51},
        {"BuyPetEgg", shop("Shop"), &SaveState::itemPetEgg, 51},
        {"BuyStamina", shop("Shop"), &SaveState::itemStamina, 51},
        {"PotHpBuy", shop("Shop", "ShopPotions"), &SaveState::potHp, 11},
        {"PotAtkBuy", shop("Shop", "ShopPotions"), &SaveState::potAtk, 11},
        {"PotHpSell", shop("Shop", "ShopPotions"), &SaveState::potHp, 9},
        {"PotAtkSell", shop("Shop", "ShopPotions"), &SaveState::potAtk, 9},
        {"UpgradeWarrior", shop("PlayerUpgrade"), &SaveState::playerUpLevel, 4},
        {"UpgradePet", shop("PetUpgrade"), &SaveState::petUpLevel, 4},
    };
    for (const Paying& p : table) {
        SCOPED_TRACE(p.button);
        p.reach(*this);
        // A failed ASSERT_TRUE inside a reach function leaves only that function, so the loop has
        // to stop here itself.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(shown(p.button)) << "the button is on the screen";
        // Read after reach, because getting there can change the counter, as the win in
        // FinishReplay does.
        const int before = base().*p.spent;
        pressTwice(p.button);
        // One more frame, so that a second press put off to the next frame would be caught too.
        frames(1);
        EXPECT_NE(base().*p.spent, before) << "the press was taken";
        EXPECT_EQ(base().*p.spent, p.left);
    }
}

// A press that leaves the scene is the frame's last word: a second button pressed in the same
// frame neither pays nor changes where the game goes.
TEST_F(PayOncePerPress, NothingPaysOnceTheSceneIsBeingLeft) {
    withSave([](SaveState& b) {
        b.itemKey = 100;
        b.playerUpLevel = 20;
    });
    open("BOSS");
    // Boss_1 is queued first and must win: its price of 10 leaves 90 of 100 keys, and the 20 for
    // Boss_2 must stay unspent.
    engine.ui().queuePress("Boss_1");
    engine.ui().queuePress("Boss_2");
    frames(1);
    EXPECT_EQ(sceneName(), "LOAD");
    EXPECT_EQ(base().itemKey, 90);
    EXPECT_EQ(base().currentBossNumber, 0);

    // Sets the keys afresh, so the first half does not count here: the replay takes 5 of 12 and
    // leaves 7.
    fight(0, 12);
    press("PauseButton");
    engine.ui().queuePress("PauseReplay");
    engine.ui().queuePress("PauseHub");
    frames(1);
    EXPECT_EQ(sceneName(), "LOAD");
    EXPECT_EQ(base().itemKey, 7);
    EXPECT_EQ(base().goGameStatus, kGoBoss) << "the replay paid for goes on";
}

}  // namespace
}  // namespace eb
