/*
 * Trades four goods for gold against the one shared save state. Buy and Sell turn a name into an
 * entry of the goods table, and one private routine for each direction then works on any entry
 * through its pointer to a save state count, its price and its flash. A trade makes its checks
 * before it changes anything, then saves and starts the flash. It does not touch the labels:
 * update rewrites them from the save state, so they also follow changes made elsewhere.
 */
#include "economy/ItemShop.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/MenuActions.h"
#include "platform/Registry.h"
#include "state/Counters.h"

namespace eb {

namespace {

// An empty reference is skipped, so a screen may leave out any of these labels.
void show(const Ref<Label>& label, std::string text) {
    if (Label* l = label.get()) l->text = std::move(text);
}

void setUpFlash(PictureFlash& flash, const Ref<Image>& image, const std::string& normal,
                const std::string& lit) {
    flash.image = image;
    flash.normalSprite = normal;
    flash.flashSprite = lit;
}

}  // namespace

// Each flash works from its own copy of the picture reference and sprite names, so these fields
// must be filled before this runs and a later change to them does not reach the flash. The prices
// are constants, so writing them once is enough.
void ItemShop::start() {
    setUpFlash(goods[RedStone].flash, upgradeRedImageRedStone, upgradeRedImage01RedStone,
               upgradeRedImage02RedStone);
    setUpFlash(goods[PetEgg].flash, upgradeRedImagePetEgg, upgradeRedImage01PetEgg,
               upgradeRedImage02PetEgg);
    setUpFlash(goods[Key].flash, upgradeRedImageItemKey, upgradeRedImage01ItemKey,
               upgradeRedImage02ItemKey);
    setUpFlash(goods[Stamina].flash, upgradeRedImageStamina, upgradeRedImage01Stamina,
               upgradeRedImage02Stamina);
    // Three spaces leave room for the gold coin drawn in front of the price.
    show(textBuyShowItemRedStone, fmt::format("   {}", kRedStonePrice));
    show(textBuyShowItemPetEgg, fmt::format("   {}", kPetEggPrice));
    show(textBuyShowItemKey, fmt::format("   {}", kKeyPrice));
    show(textBuyShowItemStamina, fmt::format("   {}", kStaminaPrice));
}

// Without a save state the labels keep the text they had.
void ItemShop::update() {
    const SaveState* base = SaveState::instance.get();
    if (!base) return;
    std::string gold = std::to_string(base->inGameGold);
    show(textInGameGold, gold);
    show(textShowShop, gold);
    // Both lists follow the order of the Item enum, as the goods table does; a label out of place
    // would show another item's count.
    const std::array<const Ref<Label>*, ItemCount> counts{&textItemRedStone, &textItemPetEgg,
                                                          &textItemKey, &textItemStamina};
    const std::array<const Ref<Label>*, ItemCount> bracketed{&textItemINRedStone, &textItemINPetEgg,
                                                             &textItemINKey, &textItemINStamina};
    for (int i = 0; i < ItemCount; ++i) {
        // The table entry holds a pointer to member, applied here to the current save state: a
        // count of 3 reads "3" on one label and "(3)" on the other.
        int count = base->*goods[i].count;
        show(*counts[i], std::to_string(count));
        show(*bracketed[i], fmt::format("({})", count));
    }
    show(textShowPlayerUpgrade, std::to_string(base->itemRedStone));
    show(textShowPetUpgrade, std::to_string(base->itemPetEgg));
}

// Exactly the price is enough: 30 gold buys a key and leaves 0, while 29 opens the notice and
// changes nothing.
void ItemShop::buy(Goods& item) {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    if (base->inGameGold < item.price) {
        setShown(_noticeMenu, true);
        return;
    }
    // A count at the very top could not take one more: the gold stays where it is.
    if (!sumFits(base->*item.count, 1)) return;
    playClip(clickClip, base->gameEffect);
    base->inGameGold -= item.price;
    base->*item.count += 1;
    // This counts purchases rather than items held, so a later sale does not lower it. At its
    // upper limit it stays there instead of overflowing.
    addSaturating(base->achievementTemp[std::size_t(item.purchaseCounter)], 1);
    // Saved after all three changes, so the file gets the gold, the item and the achievement
    // progress together.
    base->Save();
    item.flash.start(*this);
}

// Keeps the order of buy: checks, click, changes, save, flash. With none in stock it returns
// without a click or a notice, which also keeps the count from going below zero.
void ItemShop::sell(Goods& item) {
    SaveState* base = SaveState::instance.get();
    if (!base || base->*item.count <= 0) return;
    // Gold at the very top could not take the price: the item is kept rather than lost.
    if (!sumFits(base->inGameGold, item.price)) return;
    playClip(clickClip, base->gameEffect);
    base->inGameGold += item.price;
    base->*item.count -= 1;
    base->Save();
    item.flash.start(*this);
}

// The match is exact, case included. The result points into the table instead of being a copy,
// because the entry's flash keeps the number of flashes still running.
ItemShop::Goods* ItemShop::goodsNamed(const std::string& item) {
    for (Goods& g : goods)
        if (item == g.name) return &g;
    spdlog::error("ItemShop: no goods \"{}\" (RedStone, PetEgg, Key or Stamina)", item);
    return nullptr;
}

void ItemShop::Buy(const std::string& item) {
    if (Goods* g = goodsNamed(item)) buy(*g);
}

void ItemShop::Sell(const std::string& item) {
    if (Goods* g = goodsNamed(item)) sell(*g);
}

// The content refers to fields and methods by these quoted names, so a renamed member must keep
// its string or the content must change with it.
void ItemShop::describe(ComponentRegistry& r) {
    r.add<ItemShop>("ItemShop")
        .field("textInGameGold", &ItemShop::textInGameGold)
        .field("textShowShop", &ItemShop::textShowShop)
        .field("textItemRedStone", &ItemShop::textItemRedStone)
        .field("textItemPetEgg", &ItemShop::textItemPetEgg)
        .field("textItemKey", &ItemShop::textItemKey)
        .field("textItemStamina", &ItemShop::textItemStamina)
        .field("textItemINRedStone", &ItemShop::textItemINRedStone)
        .field("textItemINPetEgg", &ItemShop::textItemINPetEgg)
        .field("textItemINKey", &ItemShop::textItemINKey)
        .field("textItemINStamina", &ItemShop::textItemINStamina)
        .field("textBuyShowItemRedStone", &ItemShop::textBuyShowItemRedStone)
        .field("textBuyShowItemPetEgg", &ItemShop::textBuyShowItemPetEgg)
        .field("textBuyShowItemKey", &ItemShop::textBuyShowItemKey)
        .field("textBuyShowItemStamina", &ItemShop::textBuyShowItemStamina)
        .field("textShowPlayerUpgrade", &ItemShop::textShowPlayerUpgrade)
        .field("textShowPetUpgrade", &ItemShop::textShowPetUpgrade)
        .field("_noticeMenu", &ItemShop::_noticeMenu)
        .field("upgradeRedImageRedStone", &ItemShop::upgradeRedImageRedStone)
        .field("upgradeRedImage01RedStone", &ItemShop::upgradeRedImage01RedStone)
        .field("upgradeRedImage02RedStone", &ItemShop::upgradeRedImage02RedStone)
        .field("upgradeRedImagePetEgg", &ItemShop::upgradeRedImagePetEgg)
        .field("upgradeRedImage01PetEgg", &ItemShop::upgradeRedImage01PetEgg)
        .field("upgradeRedImage02PetEgg", &ItemShop::upgradeRedImage02PetEgg)
        .field("upgradeRedImageItemKey", &ItemShop::upgradeRedImageItemKey)
        .field("upgradeRedImage01ItemKey", &ItemShop::upgradeRedImage01ItemKey)
        .field("upgradeRedImage02ItemKey", &ItemShop::upgradeRedImage02ItemKey)
        .field("upgradeRedImageStamina", &ItemShop::upgradeRedImageStamina)
        .field("upgradeRedImage01Stamina", &ItemShop::upgradeRedImage01Stamina)
        .field("upgradeRedImage02Stamina", &ItemShop::upgradeRedImage02Stamina)
        .field("clickClip", &ItemShop::clickClip)
        .method("Buy", &ItemShop::Buy)
        .method("Sell", &ItemShop::Sell);
}

}  // namespace eb
