#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/PictureFlash.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "state/SaveState.h"

namespace eb {

class ComponentRegistry;

// The potion shop, a panel of its own reached from the hub's shop tab: buys and sells health
// and attack potions for gold, one at a time, saved at once with a flash of the potion. A
// purchase without the gold for it only clicks.
class PotionShop : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr int kPotionPrice = 100;  // gold for one potion; a sale pays it back

    ObjRef _potShop;  // the potion panel
    Ref<Label> textShowPotHp, textShowPotAtk, textShowInGameGold;
    std::vector<Ref<Label>> priceLabels;  // each shows "   " + the potion price
    Ref<Image> upgradeRedImageHP, upgradeRedImageATK;
    std::string upgradeRedImage01HP, upgradeRedImage02HP;  // normal, flash
    std::string upgradeRedImage01ATK, upgradeRedImage02ATK;
    std::string sclickClip;  // buy and sell
    std::string mclickClip;  // opening and closing the panel

    void start() override;
    void update() override;

    void PotShopOpen();
    void PotShopClose();
    // "PotionShop.Buy(Health)", "PotionShop.Sell(Attack)": the potion by name; an unknown name
    // is logged and nothing changes hands.
    void Buy(const std::string& potion);
    void Sell(const std::string& potion);

private:
    void buy(std::int32_t SaveState::*count, PictureFlash& flash);
    void sell(std::int32_t SaveState::*count, PictureFlash& flash);
    // The save's count of the potion and its picture's flash; false for an unknown name.
    bool potionNamed(const std::string& potion, std::int32_t SaveState::*& count,
                     PictureFlash*& flash);
    void click(const std::string& clip) const;

    PictureFlash hpFlash;
    PictureFlash atkFlash;
};

}  // namespace eb
