/*
 * Keeps the two upgrade tabs showing the save state and carries out a step when one is bought. A
 * step runs in a fixed order: payForStep checks and takes the price, the calling method writes the
 * new stats, and finishStep raises the level, counts, saves and starts the flash. Warrior and pet
 * share these helpers and showPrice, and differ in the stats, currency, counter and flash they
 * hand over. Labels and steps both work on SaveState::instance, so a finished step appears at the
 * next update without a further call.
 */
#include "economy/UpgradeMenu.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/MenuActions.h"
#include "platform/Catalogue.h"
#include "platform/Registry.h"
#include "state/Counters.h"
#include "state/SaveState.h"
#include "state/StatTables.h"

namespace eb {

namespace {

void show(const Ref<Label>& label, std::string text) {
    // An unset label is skipped, so the rest of the tab still refreshes.
    if (Label* l = label.get()) l->text = std::move(text);
}

std::string percent(float value) {
    // The sign stands before the number: a value of 12 reads "% 12", as in the overload for whole
    // numbers.
    return "% " + shortNumber(value);
}

std::string percent(int value) {
    return fmt::format("% {}", value);
}

// Level labels read "7 / 20".
std::string levelOutOfTop(int level) {
    return fmt::format("{} / {}", level, UpgradeMenu::kTopLevel);
}

}  // namespace

void UpgradeMenu::start() {
    // finishStep starts these flashes, so each needs its picture and both sprites before the first
    // step.
    playerFlash.image = upgradeRedImagePlayer;
    playerFlash.normalSprite = upgradeRedImage01Player;
    playerFlash.flashSprite = upgradeRedImage02Player;
    petFlash.image = upgradeRedImagePet;
    petFlash.normalSprite = upgradeRedImage01Pet;
    petFlash.flashSprite = upgradeRedImage02Pet;
}

void UpgradeMenu::update() {
    // Both refresh methods dereference the instance without a test of their own and rely on this
    // one.
    if (!SaveState::instance) return;
    refreshPetLabels();
    refreshWarriorLabels();
}

void UpgradeMenu::refreshPetLabels() {
    const SaveState& base = *SaveState::instance;
    show(textPetUpLevel, levelOutOfTop(base.petUpLevel));
    show(textCurrPetDamage, shortNumber(base.petDamage));
    show(textCurrPetCritic, percent(base.petCritic));
    // PetUpgrade reads the table with the same argument, the level being left, so the labels
    // announce what the step will give. At level 20 nothing is looked up and showPrice fills these
    // labels instead.
    if (canStepFrom(base.petUpLevel))
        if (const PetStats* table = PetStats::instance.get()) {
            show(textNextPetDamage, std::to_string(table->GetPetDamageValue(base.petUpLevel)));
            show(textNextPetCritic, percent(table->GetPetCriticValue(base.petUpLevel)));
        }
    showPrice(base.petUpLevel, {&textNextPetDamage, &textNextPetCritic}, textShowItemPetEgg,
              petPriceParts);
}

void UpgradeMenu::refreshWarriorLabels() {
    const SaveState& base = *SaveState::instance;
    int level = base.playerUpLevel;
    show(textPlayerUpLevel, levelOutOfTop(level));
    show(textCurrPlayerHealth, shortNumber(base.playerHealth));
    show(textCurrPlayerDamage, shortNumber(base.playerDamage));
    show(textCurrPlayerDefense, percent(base.playerDefense));
    show(textCurrPlayerCritic, percent(base.playerCritic));
    if (canStepFrom(level))
        if (const WarriorStats* table = WarriorStats::instance.get()) {
            show(textNextPlayerHealth, std::to_string(table->GetPlayerHealthValue(level)));
            show(textNextPlayerDamage, std::to_string(table->GetPlayerDamageValue(level)));
            show(textNextPlayerDefense, percent(table->GetPlayerDefenseValue(level)));
            show(textNextPlayerCritic, percent(table->GetPlayerCriticValue(level)));
        }
    showPrice(level,
              {&textNextPlayerHealth, &textNextPlayerDamage, &textNextPlayerDefense,
               &textNextPlayerCritic},
              textShowItemRedStone, playerPriceParts);
}

// Below the top the price of the next step; at the top "Max" in its place and in the
// next-level labels, and no price shown.
void UpgradeMenu::showPrice(int level, std::initializer_list<const Ref<Label>*> nextLabels,
                            const Ref<Label>& price, const std::vector<ObjRef>& priceParts) {
    // A level above 20 counts as the top too, so it shows no price.
    const bool top = level >= kTopLevel;
    if (top)
        for (const Ref<Label>* next : nextLabels) show(*next, tr(kTopLevelText));
    // Level 7 shows 5 * 7 + 5 = 40, and level 19, the last with a step, shows 100.
    show(price, top ? tr(kTopLevelText) : std::to_string(stepPrice(level)));
    // The parts are set both ways on each call, so they come back if a save with a lower level is
    // loaded.
    for (const ObjRef& part : priceParts) setShown(part, !top);
}

// Either the whole price is paid and the result is true, or the save keeps its values. `stones`
// refers to the currency field in the save itself, so the subtraction needs no writing back.
bool UpgradeMenu::payForStep(SaveState& base, int level, std::int32_t& stones, const ObjRef& notice,
                             bool haveTable, const char* who) {
    if (level >= kTopLevel) return false;
    // The table is tested before anything is paid because the callers use it unchecked after a
    // true result. Without this a step could cost stones and then have no stats to give.
    if (!canStepFrom(level) || !haveTable) {
        spdlog::error("Upgrade: no step from {} level {}{}", who, level,
                      haveTable ? "" : " (no stat table in this scene)");
        return false;
    }
    int price = int(stepPrice(level));  // 10 to 100 for the levels stepped from
    // Holding exactly the price is enough: at level 7, 40 stones buy the step and leave 0, while
    // 39 open the notice and stay untouched. This test also keeps the count from going below zero.
    if (stones < price) {
        playClip(clickClip, base.gameEffect);
        setShown(notice, true);
        return false;
    }
    playClip(upgradeClip, base.gameEffect);
    stones -= price;
    return true;
}

void UpgradeMenu::finishStep(SaveState& base, std::int32_t& level, int counter,
                             PictureFlash& flash) {
    // `level` refers to the field inside `base`, so it has to be raised before the save below.
    addSaturating(level, 1);
    addSaturating(base.achievementTemp[std::size_t(counter)], 1);
    // The one save of a step comes after price, stats, level and count are all in place. Saving
    // earlier would store a step that is only partly done.
    base.Save();
    flash.start(*this);
}

void UpgradeMenu::PlayerUpgrade() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    int level = base->playerUpLevel;
    const WarriorStats* table = WarriorStats::instance.get();
    if (!payForStep(*base, level, base->itemRedStone, _noticeRedStoneMenu, table != nullptr,
                    "warrior"))
        return;
    // The save still holds the old level here, so the new one is passed as level + 1: from 7 the
    // stats of level 8 are given, and finishStep then raises the level to 8.
    table->giveStatsOfLevel(*base, level + 1);
    finishStep(*base, base->playerUpLevel, kWarriorUpgradeCounter, playerFlash);
}

void UpgradeMenu::PetUpgrade() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    int level = base->petUpLevel;
    const PetStats* table = PetStats::instance.get();
    if (!payForStep(*base, level, base->itemPetEgg, _noticeEggStoneMenu, table != nullptr, "pet"))
        return;
    // Unlike the warrior's call, the pet getters take the level being left: the step from 7 to 8
    // reads the values for 7.
    base->petDamage = float(table->GetPetDamageValue(level));
    base->petCritic = float(table->GetPetCriticValue(level));
    finishStep(*base, base->petUpLevel, kPetUpgradeCounter, petFlash);
}

// The registered names are strings of their own: renaming a member does not change them, and a new
// content field needs its own entry here.
void UpgradeMenu::describe(ComponentRegistry& r) {
    r.add<UpgradeMenu>("UpgradeMenu")
        .field("textPlayerUpLevel", &UpgradeMenu::textPlayerUpLevel)
        .field("textCurrPlayerHealth", &UpgradeMenu::textCurrPlayerHealth)
        .field("textCurrPlayerDamage", &UpgradeMenu::textCurrPlayerDamage)
        .field("textCurrPlayerDefense", &UpgradeMenu::textCurrPlayerDefense)
        .field("textCurrPlayerCritic", &UpgradeMenu::textCurrPlayerCritic)
        .field("textNextPlayerHealth", &UpgradeMenu::textNextPlayerHealth)
        .field("textNextPlayerDamage", &UpgradeMenu::textNextPlayerDamage)
        .field("textNextPlayerDefense", &UpgradeMenu::textNextPlayerDefense)
        .field("textNextPlayerCritic", &UpgradeMenu::textNextPlayerCritic)
        .field("textShowItemRedStone", &UpgradeMenu::textShowItemRedStone)
        .field("playerPriceParts", &UpgradeMenu::playerPriceParts)
        .field("upgradeRedImagePlayer", &UpgradeMenu::upgradeRedImagePlayer)
        .field("upgradeRedImage01Player", &UpgradeMenu::upgradeRedImage01Player)
        .field("upgradeRedImage02Player", &UpgradeMenu::upgradeRedImage02Player)
        .field("textPetUpLevel", &UpgradeMenu::textPetUpLevel)
        .field("textCurrPetDamage", &UpgradeMenu::textCurrPetDamage)
        .field("textCurrPetCritic", &UpgradeMenu::textCurrPetCritic)
        .field("textNextPetDamage", &UpgradeMenu::textNextPetDamage)
        .field("textNextPetCritic", &UpgradeMenu::textNextPetCritic)
        .field("textShowItemPetEgg", &UpgradeMenu::textShowItemPetEgg)
        .field("petPriceParts", &UpgradeMenu::petPriceParts)
        .field("upgradeRedImagePet", &UpgradeMenu::upgradeRedImagePet)
        .field("upgradeRedImage01Pet", &UpgradeMenu::upgradeRedImage01Pet)
        .field("upgradeRedImage02Pet", &UpgradeMenu::upgradeRedImage02Pet)
        .field("_noticeRedStoneMenu", &UpgradeMenu::_noticeRedStoneMenu)
        .field("_noticeEggStoneMenu", &UpgradeMenu::_noticeEggStoneMenu)
        .field("upgradeClip", &UpgradeMenu::upgradeClip)
        .field("clickClip", &UpgradeMenu::clickClip)
        .method("PlayerUpgrade", &UpgradeMenu::PlayerUpgrade)
        .method("PetUpgrade", &UpgradeMenu::PetUpgrade);
}

}  // namespace eb
