#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "economy/PictureFlash.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "state/SaveState.h"

namespace eb {

class ComponentRegistry;

// The hub's shop tab: buys and sells red stones, pet eggs, keys and stamina for gold, one at a
// time. Every purchase and sale is saved at once and flashes the item's picture; purchases
// (not sales) count toward the four shopping achievements. Too little gold opens the notice.
class ItemShop : public Component {
public:
    static void describe(ComponentRegistry& r);

    // Gold for one unit; a sale pays back the same.
    static constexpr int kRedStonePrice = 100;
    static constexpr int kPetEggPrice = 50;
    static constexpr int kKeyPrice = 30;
    static constexpr int kStaminaPrice = 20;

    Ref<Label> textInGameGold, textShowShop;  // gold, in two places
    Ref<Label> textItemRedStone, textItemPetEgg, textItemKey, textItemStamina;          // counts
    Ref<Label> textItemINRedStone, textItemINPetEgg, textItemINKey, textItemINStamina;  // "(n)"
    Ref<Label> textBuyShowItemRedStone, textBuyShowItemPetEgg, textBuyShowItemKey,
        textBuyShowItemStamina;        // prices
    Ref<Label> textShowPlayerUpgrade;  // red stones, on the warrior upgrade tab
    Ref<Label> textShowPetUpgrade;     // pet eggs, on the pet upgrade tab
    ObjRef _noticeMenu;                // not enough gold
    Ref<Image> upgradeRedImageRedStone, upgradeRedImagePetEgg, upgradeRedImageItemKey,
        upgradeRedImageStamina;
    std::string upgradeRedImage01RedStone, upgradeRedImage02RedStone;  // normal, flash
    std::string upgradeRedImage01PetEgg, upgradeRedImage02PetEgg;
    std::string upgradeRedImage01ItemKey, upgradeRedImage02ItemKey;
    std::string upgradeRedImage01Stamina, upgradeRedImage02Stamina;
    std::string clickClip;

    void start() override;
    void update() override;

    // "ItemShop.Buy(RedStone)", "ItemShop.Sell(Key)": the goods by name (RedStone, PetEgg,
    // Key, Stamina); an unknown name is logged and nothing changes hands.
    void Buy(const std::string& item);
    void Sell(const std::string& item);

private:
    // What the shop knows of one of its goods.
    struct Goods {
        const char* name;                // as content names it: "Buy(RedStone)"
        std::int32_t SaveState::*count;  // the save state's count of it
        int price;                       // gold
        int purchaseCounter;             // achievementTemp entry raised by a purchase
        PictureFlash flash;
    };
    enum Item { RedStone, PetEgg, Key, Stamina, ItemCount };

    Goods* goodsNamed(const std::string& item);
    void buy(Goods& goods);
    void sell(Goods& goods);

    std::array<Goods, ItemCount> goods{{
        {"RedStone", &SaveState::itemRedStone, kRedStonePrice, 3, {}},
        {"PetEgg", &SaveState::itemPetEgg, kPetEggPrice, 4, {}},
        {"Key", &SaveState::itemKey, kKeyPrice, 5, {}},
        {"Stamina", &SaveState::itemStamina, kStaminaPrice, 6, {}},
    }};
};

}  // namespace eb
