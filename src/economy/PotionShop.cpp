/*
 * Runs a panel that trades two potions for gold held in the shared save state. Buy and Sell have
 * potionNamed translate the name into a pointer to the save state's count and the flash that
 * belongs to it, and hand both to the private buy or sell. Those check, change, save and flash in
 * that order, while update copies the resulting numbers to the labels.
 */
#include "economy/PotionShop.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/MenuActions.h"
#include "platform/Registry.h"
#include "state/Counters.h"

namespace eb {

namespace {
void show(const Ref<Label>& label, std::string text) {
    if (Label* l = label.get()) l->text = std::move(text);
}
}  // namespace

// Hands each flash its own copies of the picture and sprite names, so the fields must be filled by
// now. Until this has run, a flash has no image to light.
void PotionShop::start() {
    hpFlash.image = upgradeRedImageHP;
    hpFlash.normalSprite = upgradeRedImage01HP;
    hpFlash.flashSprite = upgradeRedImage02HP;
    atkFlash.image = upgradeRedImageATK;
    atkFlash.normalSprite = upgradeRedImage01ATK;
    atkFlash.flashSprite = upgradeRedImage02ATK;
    // Three spaces leave room for the gold coin drawn in front of the price.
    for (const Ref<Label>& price : priceLabels) show(price, fmt::format("   {}", kPotionPrice));
}

// Reads the save state afresh on each update, so a trade needs no label code of its own.
void PotionShop::update() {
    const SaveState* base = SaveState::instance.get();
    if (!base) return;
    show(textShowPotHp, std::to_string(base->potHp));
    show(textShowPotAtk, std::to_string(base->potAtk));
    show(textShowInGameGold, std::to_string(base->inGameGold));
}

// The potion panel plays its clicks at the music volume.
void PotionShop::click(const std::string& clip) const {
    // The volume comes from the save state, so without one the click is silent.
    if (const SaveState* base = SaveState::instance.get()) playClip(clip, base->gameSound);
}

void PotionShop::PotShopOpen() {
    click(mclickClip);
    setShown(_potShop, true);
}

void PotionShop::PotShopClose() {
    click(mclickClip);
    setShown(_potShop, false);
}

// The click comes before the checks, so a refused purchase is still heard; it is the only answer
// the player gets.
void PotionShop::buy(std::int32_t SaveState::*count, PictureFlash& flash) {
    click(sclickClip);
    SaveState* base = SaveState::instance.get();
    // Each refusal leaves gold and count as they were. With 100 gold the purchase goes through and
    // leaves 0; with 99 it stops here.
    if (!base || base->inGameGold < kPotionPrice || !sumFits(base->*count, 1)) return;
    base->inGameGold -= kPotionPrice;
    base->*count += 1;
    base->Save();
    flash.start(*this);
}

// Clicks even when there is nothing to sell. The count must be above zero, so it cannot turn
// negative.
void PotionShop::sell(std::int32_t SaveState::*count, PictureFlash& flash) {
    click(sclickClip);
    SaveState* base = SaveState::instance.get();
    // Gold at the very top could not take the price: the potion is kept rather than lost.
    if (!base || base->*count <= 0 || !sumFits(base->inGameGold, kPotionPrice)) return;
    base->inGameGold += kPotionPrice;
    base->*count -= 1;
    base->Save();
    flash.start(*this);
}

// Fills both outputs or neither: on an unknown name they keep the caller's values, so the result
// must be checked before they are used.
bool PotionShop::potionNamed(const std::string& potion, std::int32_t SaveState::*& count,
                             PictureFlash*& flash) {
    if (potion == "Health") {
        count = &SaveState::potHp;
        flash = &hpFlash;
    } else if (potion == "Attack") {
        count = &SaveState::potAtk;
        flash = &atkFlash;
    } else {
        spdlog::error("PotionShop: no potion \"{}\" (Health or Attack)", potion);
        return false;
    }
    return true;
}

void PotionShop::Buy(const std::string& potion) {
    std::int32_t SaveState::*count = nullptr;
    PictureFlash* flash = nullptr;
    // The flash pointer starts out null and is dereferenced only after the lookup has succeeded.
    if (potionNamed(potion, count, flash)) buy(count, *flash);
}

void PotionShop::Sell(const std::string& potion) {
    std::int32_t SaveState::*count = nullptr;
    PictureFlash* flash = nullptr;
    if (potionNamed(potion, count, flash)) sell(count, *flash);
}

void PotionShop::describe(ComponentRegistry& r) {
    r.add<PotionShop>("PotionShop")
        .field("_potShop", &PotionShop::_potShop)
        .field("textShowPotHp", &PotionShop::textShowPotHp)
        .field("textShowPotAtk", &PotionShop::textShowPotAtk)
        .field("textShowInGameGold", &PotionShop::textShowInGameGold)
        .field("priceLabels", &PotionShop::priceLabels)
        .field("upgradeRedImageHP", &PotionShop::upgradeRedImageHP)
        .field("upgradeRedImage01HP", &PotionShop::upgradeRedImage01HP)
        .field("upgradeRedImage02HP", &PotionShop::upgradeRedImage02HP)
        .field("upgradeRedImageATK", &PotionShop::upgradeRedImageATK)
        .field("upgradeRedImage01ATK", &PotionShop::upgradeRedImage01ATK)
        .field("upgradeRedImage02ATK", &PotionShop::upgradeRedImage02ATK)
        .field("sclickClip", &PotionShop::sclickClip)
        .field("mclickClip", &PotionShop::mclickClip)
        .method("PotShopOpen", &PotionShop::PotShopOpen)
        .method("PotShopClose", &PotionShop::PotShopClose)
        .method("Buy", &PotionShop::Buy)
        .method("Sell", &PotionShop::Sell);
}

}  // namespace eb
