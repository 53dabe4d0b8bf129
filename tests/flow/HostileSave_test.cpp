// A damaged or foreign save may hold any value in every counter. The game reads it, plays the
// level map, the hub and a level on it without undefined behaviour (the sanitizers of the debug
// build would stop the test), and writes back what it did not change.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "flow/SceneFixture.h"

namespace eb {
namespace {

using HostileSaveTest = test::SceneFixture;

TEST_F(HostileSaveTest, EveryCounterAtItsLimitsPlaysThroughTheMapTheHubAndALevel) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::min();
    for (const std::int32_t v : {kTop, kBottom, -1, 4}) {
        SCOPED_TRACE(v);
        withSave([v](SaveState& b) {
            for (std::int32_t* counter :
                 {&b.inGameGold, &b.itemRedStone, &b.itemPetEgg, &b.itemKey, &b.itemStamina,
                  &b.potHp, &b.potAtk, &b.playerUpLevel, &b.petUpLevel, &b.inPlayStockGold,
                  &b.inPlayStockMonster, &b.gift1000, &b.gift5000, &b.openMenuShop})
                *counter = v;
            b.gStar.fill(v);
            b.achievementTemp.fill(v);
            b.voteBool = true;
        });
        open("LEVEL");
        for (const char* button : {"Gift10", "Gift50", "LBtn1"}) press(button);
        frames(2);
        EXPECT_EQ(base().gStar[5], v) << "the save keeps its own star counts";

        open("PUBLIC");
        for (const char* button :
             {"Shop", "BuyRedStone", "SellRedStone", "BuyKey", "SellKey", "BuyStamina",
              "SellStamina", "ShopClose", "PlayerUpgrade", "UpgradeWarrior", "PlayerClose",
              "PetUpgrade", "UpgradePet", "PetClose", "Achievements", "AchievementClose"})
            press(button);
        frames(2);

        withSave([](SaveState& b) {
            b.goGameStatus = 1;
            b.currentLevelNumber = 0;
        });
        open("LGAME");
        seconds(1);
        open("SaveOnly");
        EXPECT_EQ(base().gStar[5], v);
        EXPECT_EQ(base().achievementTemp[17], v);
    }
}

}  // namespace
}  // namespace eb
