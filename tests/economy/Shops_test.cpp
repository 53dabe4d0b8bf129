/*
 * Plays the hub's shops and upgrade tabs through their buttons and checks what each press does to
 * gold, goods, achievement counters, labels and sounds. A test prepares a save, opens a scene on
 * it, presses buttons by name, then compares two views: base(), the state of the running game, and
 * saved(), the record decoded afresh from the save file. Comparing both shows that a change was
 * not only made but also written. Gold, stones and levels are chosen at the edges: the exact
 * price, one short of it, the last level, and the largest 32-bit number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "economy/ItemShop.h"
#include "economy/PotionShop.h"
#include "flow/SceneFixture.h"
#include "platform/Audio.h"
#include "player/Player.h"
#include "state/Nrbf.h"
#include "state/SaveFile.h"
#include "state/StatTables.h"
#include "support/LogCapture.h"

namespace eb {
namespace {

// The most gold the purse's 32-bit count can hold.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct ShopsTest : test::SceneFixture {
    // The record as it stands in the save file, read apart from the running game.
    SaveRecord saved() {
        // A missing or undecodable file fails the test through EXPECT, which does not stop it: the
        // caller gets a default record and its own checks still run. Decoding is skipped when
        // there are no bytes, so the optional is not dereferenced while empty.
        std::string error;
        auto bytes = readWholeFile(SaveState::savePath(), error);
        EXPECT_TRUE(bytes) << error;
        auto data = bytes ? decodeGameData(*bytes, &error) : std::nullopt;
        EXPECT_TRUE(data) << error;
        return data ? *data : SaveRecord();
    }
    // The hub with the rate prompt out of the way and no achievement progress yet.
    void openHub(const std::function<void(SaveState&)>& change) {
        // The caller's change runs last and so can override the two defaults. With the counters
        // cleared, a 1 found later can only come from a press made after the hub opened.
        withSave([&](SaveState& b) {
            b.voteBool = true;
            b.achievementTemp = {};
            change(b);
        });
        open("PUBLIC");
    }
    std::string sprite(const std::string& path) { return get<Image>(path).sprite; }
};

// What differs between the warrior's and the pet's upgrade tab.
struct Track {
    const char* name;
    const char* tab;
    const char* button;
    // A pointer to member: b.*t.level reads or writes the warrior's or the pet's level in
    // whichever SaveState b is, so one test body serves both tracks.
    std::int32_t SaveState::*level;
    std::int32_t SaveState::*stones;  // red stones or pet eggs
    int counter;                      // achievementTemp entry of a step
    const char* notice;
    const char* priceLabel;
    const char* nextDamageLabel;
    float SaveState::*damage;
    // Takes the level the step starts from, not the one it reaches: entry 1 is the damage of level
    // 2, entry 19 that of level 20.
    int (*tableDamage)(int entry);
};

// Plain functions fit the pointer in Track, and they look the table up at the call. kTracks is
// built before any test runs, so it must not read the instance itself.
int warriorDamage(int entry) {
    return WarriorStats::instance->GetPlayerDamageValue(entry);
}
int petDamage(int entry) {
    return PetStats::instance->GetPetDamageValue(entry);
}

// The two rows must stay parallel: the upgrade tests run the same steps on both, and a wrong label
// path or counter index here shows up as a failure of that track.
const Track kTracks[] = {
    {"warrior", "PlayerUpgrade", "UpgradeWarrior", &SaveState::playerUpLevel,
     &SaveState::itemRedStone, 7, "Canvas/NoticeRedStoneMenu",
     "Canvas/PlayerMenu/Window/UpgradeWarrior/PlayerPrice",
     "Canvas/PlayerMenu/Window/NextPlayerDamage", &SaveState::playerDamage, warriorDamage},
    {"pet", "PetUpgrade", "UpgradePet", &SaveState::petUpLevel, &SaveState::itemPetEgg, 8,
     "Canvas/NoticeEggStoneMenu", "Canvas/PetMenu/Window/UpgradePet/PetPrice",
     "Canvas/PetMenu/Window/NextPetDamage", &SaveState::petDamage, petDamage},
};

// The shops' buttons name their goods as a bound argument; a name the shop does not sell is
// told in the log and nothing changes hands.
TEST_F(ShopsTest, AnItemNameTheShopsDoNotKnowIsLoggedAndChangesNothing) {
    openHub([](SaveState& b) { b.inGameGold = 5000; });
    test::LogCapture log;
    // Called on the component directly, because the real buttons carry only names the shops know.
    get<ItemShop>("Canvas/Economy").Buy("Gem");
    get<ItemShop>("Canvas/Economy").Sell("");
    get<PotionShop>("Canvas/Economy").Buy("Mana");
    EXPECT_EQ(base().inGameGold, 5000);
    EXPECT_EQ(log.linesWith("no goods \"Gem\""), 1);
    EXPECT_EQ(log.linesWith("no goods \"\""), 1);
    EXPECT_EQ(log.linesWith("no potion \"Mana\""), 1);
    // Guards against the checks above passing merely because the shop refuses everything.
    get<ItemShop>("Canvas/Economy").Buy("Key");
    EXPECT_EQ(base().inGameGold, 5000 - ItemShop::kKeyPrice) << "a known name still buys";
}

TEST_F(ShopsTest, AnUpgradeStepSpendsItsPriceAndTakesTheNextRowOfTheTable) {
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.name);
        struct Case {
            int level, stones;
            bool steps;
        };
        // Stones equal the price or are one short of it. From level 1 the price is 10, so 10
        // stones leave level 2 and 0 stones, while 9 leave both as they were and open the notice.
        // From level 7 the price is 40, which shows that it rises with the level.
        for (Case c : {Case{1, 10, true}, Case{1, 9, false}, Case{7, 40, true}}) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.stones);
            openHub([&](SaveState& b) {
                b.*t.level = c.level;
                b.*t.stones = c.stones;
            });
            press(t.tab);
            press(t.button);
            const SaveState& b = base();
            EXPECT_EQ(b.*t.level, c.steps ? c.level + 1 : c.level);
            EXPECT_EQ(b.*t.stones, c.steps ? 0 : c.stones);
            EXPECT_EQ(b.achievementTemp[std::size_t(t.counter)], c.steps ? 1 : 0);
            EXPECT_EQ(shown(t.notice), !c.steps);
            if (c.steps) {
                // The level has already gone up by now, so the entry comes from c.level, the level
                // before the press: going from 1 to 2 must give entry 1.
                EXPECT_EQ(b.*t.damage, float(t.tableDamage(c.level)));
                // The warrior's other stats come from the same row.
                if (t.level == &SaveState::playerUpLevel) {
                    EXPECT_EQ(b.playerHealth,
                              float(WarriorStats::instance->GetPlayerHealthValue(c.level)));
                }
            }
            SaveRecord file = saved();
            EXPECT_EQ(file.GetAchievementTemp()[std::size_t(t.counter)], c.steps ? 1 : 0);
            // Only one of the two currencies moves in a track, so comparing the sums covers either
            // one without asking which. A refused press must leave the file in step with the game
            // too.
            EXPECT_EQ(file.GetItemRedStone() + file.GetItemPetEgg(), b.itemRedStone + b.itemPetEgg);
        }
    }
}

TEST_F(ShopsTest, TheLastStepReachesTwentyAndNothingHappensAfterIt) {
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.name);
        openHub([&](SaveState& b) {
            // One step below the top, with exactly the 100 stones that step costs.
            b.*t.level = 19;
            b.*t.stones = 100;
        });
        press(t.tab);
        std::string nextAtNineteen = text(t.nextDamageLabel);
        EXPECT_EQ(nextAtNineteen, std::to_string(t.tableDamage(19)));
        EXPECT_EQ(text(t.priceLabel), "100");
        press(t.button);
        EXPECT_EQ(base().*t.level, 20);
        EXPECT_EQ(base().*t.stones, 0);
        // The top says so and offers no price, also on a fresh visit.
        const std::string priceLabel = t.priceLabel;
        // Cuts the label's own name off its path, which leaves the button:
        // ".../UpgradeWarrior/PlayerPrice" becomes ".../UpgradeWarrior". The icon and caption are
        // looked up beside the price there.
        const std::string button = priceLabel.substr(0, priceLabel.rfind('/'));
        // The first pass looks at the labels right after the step, the second after the hub has
        // been opened anew. The tab is left open for the press that follows.
        for (int visit = 0; visit < 2; ++visit) {
            EXPECT_EQ(text(t.priceLabel), "Max");
            EXPECT_EQ(text(t.nextDamageLabel), "Max");
            EXPECT_FALSE(shown(button + "/PriceIcon"));
            EXPECT_FALSE(shown(button + "/Caption"));
            if (visit == 0) {
                open("PUBLIC");
                press(t.tab);
            }
        }

        // Far more than any step costs here, so only the level cap can be what stops the next
        // press.
        base().*t.stones = 1000;
        seconds(0.2);
        press(t.button);
        EXPECT_EQ(base().*t.level, 20);
        EXPECT_EQ(base().*t.stones, 1000);
        // Still the single count from the step 19 to 20; the press at the top adds none, in the
        // game or on file.
        EXPECT_EQ(base().achievementTemp[std::size_t(t.counter)], 1);
        EXPECT_FALSE(shown(t.notice));
        EXPECT_EQ(saved().GetAchievementTemp()[std::size_t(t.counter)], 1);
    }
}

TEST_F(ShopsTest, ALevelOutsideOneToTwentyFromADamagedSaveIsNotSteppedFrom) {
    // 50 stones would pay for a first step at 10, so a refusal here is due to the level alone. The
    // health is set to a known figure to show that no table row is copied over it.
    openHub([](SaveState& b) {
        b.playerUpLevel = -3;
        b.itemRedStone = 50;
        b.playerHealth = 1100;
    });
    press("PlayerUpgrade");
    press("UpgradeWarrior");
    EXPECT_EQ(base().playerUpLevel, -3);
    EXPECT_EQ(base().itemRedStone, 50);
    EXPECT_EQ(base().playerHealth, 1100);
}

TEST_F(ShopsTest, PurchasesCostTheirPriceOrOpenTheNotice) {
    struct Case {
        const char* button;
        int gold;
        std::int32_t SaveState::*count;
        int counter;
        // Zero cannot mark a refusal, since spending exactly the price leaves 0 gold.
        int goldAfter;  // -1: refused
    };
    // Eggs and red stones are tried at their price and one below it. A key costs 30, so 25 gold is
    // refused; stamina costs 20, so 25 leaves 5.
    const Case cases[] = {
        {"BuyPetEgg", 50, &SaveState::itemPetEgg, 4, 0},
        {"BuyPetEgg", 49, &SaveState::itemPetEgg, 4, -1},
        {"BuyKey", 25, &SaveState::itemKey, 5, -1},
        {"BuyStamina", 25, &SaveState::itemStamina, 6, 5},
        {"BuyRedStone", 100, &SaveState::itemRedStone, 3, 0},
        {"BuyRedStone", 99, &SaveState::itemRedStone, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " with " << c.gold);
        openHub([&](SaveState& b) { b.inGameGold = c.gold; });
        // The goods start from whatever the prepared save holds, so the test compares the
        // difference, not a fixed count.
        int before = base().*c.count;
        press("Shop");
        press(c.button);
        bool bought = c.goldAfter >= 0;
        EXPECT_EQ(base().inGameGold, bought ? c.goldAfter : c.gold);
        EXPECT_EQ(base().*c.count, before + (bought ? 1 : 0));
        EXPECT_EQ(base().achievementTemp[std::size_t(c.counter)], bought ? 1 : 0);
        EXPECT_EQ(shown("Canvas/NoticeGoldMenu"), !bought);
        EXPECT_EQ(saved().GetInGameGold(), base().inGameGold);
    }
}

TEST_F(ShopsTest, BuyingAndSellingAKeyGivesBackTheGoldButKeepsTheAchievementCount) {
    // Key prices are the same both ways: 200 - 30 + 30 = 200 gold, and 3 + 1 - 1 = 3 keys.
    openHub([](SaveState& b) {
        b.inGameGold = 200;
        b.itemKey = 3;
    });
    press("Shop");
    press("BuyKey");
    EXPECT_EQ(text("Canvas/ShopMenu/Window/CardKey/Count"), "(4)");
    press("SellKey");
    SaveRecord file = saved();
    EXPECT_EQ(file.GetInGameGold(), 200);
    EXPECT_EQ(file.GetItemKey(), 3);
    // Entry 5 counts keys bought, and a sale does not take the count back.
    EXPECT_EQ(file.GetAchievementTemp()[5], 1);
    EXPECT_EQ(text("Canvas/ShopMenu/Window/ShopGold"), "200");
    // The leading spaces are part of the label's text and of the comparison.
    EXPECT_EQ(text("Canvas/ShopMenu/Window/CardKey/Price"), "   30");

    // Selling what the player has none of does nothing.
    base().itemStamina = 0;
    press("SellStamina");
    EXPECT_EQ(base().inGameGold, 200);
    EXPECT_EQ(base().itemStamina, 0);
}

TEST_F(ShopsTest, ThePotionShopOnlyClicksWithoutTheGold) {
    // One gold short of a potion's price of 100, with no health potion to sell and two attack
    // potions to raise gold from.
    openHub([](SaveState& b) {
        b.inGameGold = 99;
        b.potHp = 0;
        b.potAtk = 2;
    });
    press("Shop");
    press("ShopPotions");
    EXPECT_TRUE(shown("Canvas/PotShop"));
    press("PotHpBuy");
    EXPECT_EQ(base().inGameGold, 99);
    EXPECT_EQ(base().potHp, 0);
    EXPECT_FALSE(shown("Canvas/NoticeGoldMenu"));
    // There is none to sell, so no gold may come in.
    press("PotHpSell");
    EXPECT_EQ(base().inGameGold, 99);

    // A sale brings the full 100: 99 + 100 = 199, which then pays for the health potion and leaves
    // 99 again.
    press("PotAtkSell");
    EXPECT_EQ(base().inGameGold, 199);
    EXPECT_EQ(base().potAtk, 1);
    press("PotHpBuy");
    EXPECT_EQ(base().inGameGold, 99);
    EXPECT_EQ(base().potHp, 1);
    EXPECT_EQ(text("Canvas/PotShop/Window/CardHp/Badge/Count"), "1");
    EXPECT_EQ(text("Canvas/PotShop/Window/CardHp/Price"), "   100");
    SaveRecord file = saved();
    EXPECT_EQ(file.GetPotHp(), 1);
    EXPECT_EQ(file.GetPotAtk(), 1);
    // Potions count towards no achievement, so the whole array must still equal a fresh one, not
    // just a single entry.
    EXPECT_EQ(file.GetAchievementTemp(), SaveRecord::AchievementCounters{});

    press("PotShopClose");
    EXPECT_FALSE(shown("Canvas/PotShop"));
    EXPECT_TRUE(shown("Canvas/ShopMenu"));
}

TEST_F(ShopsTest, AFlashStaysLitUntilTheLastOfOverlappingPressesEnds) {
    openHub([](SaveState& b) { b.inGameGold = 1000; });
    press("Shop");
    const std::string picture = "Canvas/ShopMenu/Window/CardKey/Picture";
    EXPECT_EQ(sprite(picture), "icon_key");
    press("BuyKey");
    EXPECT_EQ(sprite(picture), "icon_key_flash");
    // Timeline: bought at 0, sold at 0.05 s, looked at after 0.10 s and again after 0.20 s. The
    // first flash ending must not restore the picture while the second still runs; a plain "set
    // normal when done" would fail at 0.10 s.
    seconds(0.05);
    press("SellKey");
    seconds(0.05);  // the first flash is over, the second is not
    EXPECT_EQ(sprite(picture), "icon_key_flash");
    seconds(0.1);
    EXPECT_EQ(sprite(picture), "icon_key");

    // Closing the tab mid-flash still leaves the normal picture.
    press("BuyKey");
    press("ShopClose");
    // Longer than a flash, so its end falls while the tab is closed.
    seconds(0.2);
    EXPECT_EQ(sprite(picture), "icon_key");
}

TEST_F(ShopsTest, GoldAtTheTopNeitherWrapsNorSwallowsASale) {
    openHub([](SaveState& b) {
        // Ten below the top: a key's 30 gold would pass the largest number by 20.
        b.inGameGold = kMax - 10;
        b.itemKey = 2;
    });
    press("Shop");
    press("SellKey");  // 30 gold would not fit: the key is kept
    EXPECT_EQ(base().itemKey, 2);
    EXPECT_EQ(base().inGameGold, kMax - 10);

    // The daily gift's 300 gold stop at the top instead of turning the purse negative.
    engine.services().clock.advance(std::chrono::hours(13));
    press("ShopClose");
    press("Daily");
    press("DailyTake");
    // The sale above is refused whole, because the player would lose a key for less than its
    // price. A gift costs nothing, so it is cut instead: only 10 of the 300 fit.
    EXPECT_EQ(base().inGameGold, kMax);
    EXPECT_EQ(saved().GetInGameGold(), kMax);
    EXPECT_EQ(text("Canvas/PurseBar/Gold"), std::to_string(kMax));
}

TEST_F(ShopsTest, EachPressPlaysItsSoundAtItsVolumeOrNone) {
    struct Case {
        const char* tab;
        const char* button;
        std::function<void(SaveState&)> save;
        const char* clip;  // nullptr: silent
        float volume;
    };
    // Two different volumes tell which setting a sound follows; the potion shop's presses are
    // expected at the music volume, the others at the effects volume.
    constexpr float kMusic = 0.2f, kEffects = 0.7f;
    const auto rich = [](SaveState& b) { b.inGameGold = 1000; };
    const auto poor = [](SaveState& b) {
        b.inGameGold = 0;
        b.itemRedStone = 0;
    };
    // The rows share one hub that is not opened again, so what a row sets stays for those after
    // it. The upgrade row with level 20 comes after the two that need a lower level.
    const Case cases[] = {
        {"PlayerUpgrade", "UpgradeWarrior", rich, "upgrade", kEffects},
        {"PlayerUpgrade", "UpgradeWarrior", poor, "click", kEffects},
        {"PlayerUpgrade", "UpgradeWarrior", [](SaveState& b) { b.playerUpLevel = 20; }, nullptr, 0},
        {"Shop", "BuyKey", rich, "buy", kEffects},
        {"Shop", "BuyKey", poor, nullptr, 0},
        {"Shop", "SellKey", [](SaveState& b) { b.itemKey = 0; }, nullptr, 0},
        {"ShopPotions", "PotHpBuy", poor, "buy", kMusic},
        {"ShopPotions", "PotShopClose", rich, "click", kMusic},
    };
    openHub([&](SaveState& b) {
        b.gameSound = kMusic;
        b.gameEffect = kEffects;
    });
    // The cast is unchecked and holds only while the fixture runs the engine with SilentAudio,
    // whose list of played clips is read below.
    auto& audio = static_cast<SilentAudio&>(engine.audio());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Changes the running state directly, without a save or a reload in between.
        c.save(base());
        // The potion shop is reached from inside the shop, so that has to be open first.
        if (std::string(c.tab) == "ShopPotions") press("Shop");
        press(c.tab);
        // Opening the tab may make a sound of its own; clearing here leaves only what the button
        // plays.
        audio.played.clear();
        press(c.button);
        if (!c.clip) {
            EXPECT_TRUE(audio.played.empty());
            continue;
        }
        ASSERT_EQ(audio.played.size(), 1u);
        EXPECT_EQ(audio.played.back().clip, c.clip);
        EXPECT_FLOAT_EQ(audio.played.back().volume, c.volume);
    }
}

// The hub's real buttons, as a player presses them from the opening screen, with the save
// file read back after every step.
TEST_F(ShopsTest, ThroughTheHubEveryChangeIsOnFileAtOnce) {
    withSave([](SaveState& b) { b.voteBool = true; });
    open("START");
    press("StartGame");
    ASSERT_EQ(sceneName(), "PUBLIC");
    struct Step {
        const char* button;
        // Empty for steps that only move between menus.
        std::function<void(const SaveRecord&)> check;
    };
    // The order matters, as each figure builds on the steps before. Gold runs 1000, 900 after the
    // stone, 850 after the egg, 830 and back to 850 for the stamina, then 750 after the potion.
    // Red stones and eggs go from 10 to 11 by buying and to 1 by an upgrade costing 10.
    const Step steps[] = {
        {"Shop", nullptr},
        {"BuyRedStone",
         [](const SaveRecord& d) {
             EXPECT_EQ(d.GetInGameGold(), 900);
             EXPECT_EQ(d.GetItemRedStone(), 11);
             EXPECT_EQ(d.GetAchievementTemp()[3], 1);
         }},
        {"BuyPetEgg", [](const SaveRecord& d) { EXPECT_EQ(d.GetItemPetEgg(), 11); }},
        {"BuyStamina", [](const SaveRecord& d) { EXPECT_EQ(d.GetItemStamina(), 21); }},
        {"SellStamina",
         [](const SaveRecord& d) {
             EXPECT_EQ(d.GetItemStamina(), 20);
             EXPECT_EQ(d.GetInGameGold(), 850);
             EXPECT_EQ(d.GetAchievementTemp()[6], 1);
         }},
        {"ShopPotions", nullptr},
        {"PotAtkBuy",
         [](const SaveRecord& d) {
             EXPECT_EQ(d.GetPotAtk(), 11);
             EXPECT_EQ(d.GetInGameGold(), 750);
         }},
        {"PotShopClose", nullptr},
        {"ShopClose", [](const SaveRecord& d) { EXPECT_EQ(d.GetOpenMenuShop(), 1); }},
        {"PlayerUpgrade", nullptr},
        {"UpgradeWarrior",
         [](const SaveRecord& d) {
             EXPECT_EQ(d.GetPlayerUpLevel(), 2);
             EXPECT_EQ(d.GetItemRedStone(), 1);
             EXPECT_EQ(d.GetPlayerHealth(), 1250.0f);
             EXPECT_EQ(d.GetAchievementTemp()[7], 1);
         }},
        {"PlayerToShop", nullptr},
        {"ShopClose", nullptr},
        {"PetUpgrade", nullptr},
        {"UpgradePet",
         [](const SaveRecord& d) {
             EXPECT_EQ(d.GetPetUpLevel(), 2);
             EXPECT_EQ(d.GetItemPetEgg(), 1);
             EXPECT_EQ(d.GetPetDamage(), 60.0f);
             EXPECT_EQ(d.GetAchievementTemp()[8], 1);
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        press(s.button);
        // The file is read anew after the press, so a change that is only written later, say on
        // leaving the scene, fails at its own step.
        if (s.check) s.check(saved());
    }
    // The purse bar shows what was left.
    EXPECT_EQ(text("Canvas/PurseBar/Gold"), "750");
    EXPECT_EQ(text("Canvas/PurseBar/RedStones"), "1");
    EXPECT_EQ(text("Canvas/PurseBar/PetEggs"), "1");
    EXPECT_EQ(text("Canvas/PurseBar/Keys"), "10");
    EXPECT_EQ(text("Canvas/PurseBar/Stamina"), "20");

    // The next run's warrior has the upgraded health.
    open("LGAME");
    // Stops the test here if there is no player, since the next line dereferences it.
    ASSERT_TRUE(Player::instance);
    EXPECT_EQ(Player::instance->curHealth, 1250.0f);
}

// The map scene has its own purse bar under the same paths as the hub's, and it must show the
// saved figures without a visit to the hub first.
TEST_F(ShopsTest, TheLevelMapShowsGoldAndStamina) {
    withSave([](SaveState& b) {
        b.inGameGold = 4321;
        b.itemStamina = 7;
    });
    open("LEVEL");
    frames(1);
    EXPECT_EQ(text("Canvas/PurseBar/Gold"), "4321");
    EXPECT_EQ(text("Canvas/PurseBar/Stamina"), "7");
}

}  // namespace
}  // namespace eb
