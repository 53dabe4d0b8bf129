#include "economy/UpgradeMenu.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "flow/MenuHelpers.h"
#include "state/Base.h"
#include "state/Counters.h"
#include "state/StatTables.h"

namespace eb {

namespace {

void show(const Ref<Label>& label, std::string text) {
    if (Label* l = label.get()) l->text = std::move(text);
}

std::string percent(float value) {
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
    playerFlash.image = upgradeRedImagePlayer;
    playerFlash.normalSprite = upgradeRedImage01Player;
    playerFlash.flashSprite = upgradeRedImage02Player;
    petFlash.image = upgradeRedImagePet;
    petFlash.normalSprite = upgradeRedImage01Pet;
    petFlash.flashSprite = upgradeRedImage02Pet;
}

void UpgradeMenu::update() {
    if (!Base::instance) return;
    refreshPetLabels();
    refreshWarriorLabels();
}

void UpgradeMenu::refreshPetLabels() {
    const Base& base = *Base::instance;
    show(textPetUpLevel, levelOutOfTop(base.petUpLevel));
    show(textCurrPetDamage, shortNumber(base.petDamage));
    show(textCurrPetCritic, percent(base.petCritic));
    // At the top level the next-level labels keep what they last showed.
    if (canStepFrom(base.petUpLevel))
        if (const PTValue* table = PTValue::GetPetValue.get()) {
            show(textNextPetDamage, std::to_string(table->GetPetDamageValue(base.petUpLevel)));
            show(textNextPetCritic, percent(table->GetPetCriticValue(base.petUpLevel)));
        }
    show(textShowItemPetEgg, std::to_string(stepPrice(base.petUpLevel)));
}

void UpgradeMenu::refreshWarriorLabels() {
    const Base& base = *Base::instance;
    int level = base.playerUpLevel;
    show(textPlayerUpLevel, levelOutOfTop(level));
    show(textCurrPlayerHealth, shortNumber(base.playerHealth));
    show(textCurrPlayerDamage, shortNumber(base.playerDamage));
    show(textCurrPlayerDefense, percent(base.playerDefense));
    show(textCurrPlayerCritic, percent(base.playerCritic));
    if (canStepFrom(level))
        if (const PLValue* table = PLValue::GetPlayerValue.get()) {
            show(textNextPlayerHealth, std::to_string(table->GetPlayerHealthValue(level)));
            show(textNextPlayerDamage, std::to_string(table->GetPlayerDamageValue(level)));
            show(textNextPlayerDefense, percent(table->GetPlayerDefenseValue(level)));
            show(textNextPlayerCritic, percent(table->GetPlayerCriticValue(level)));
        }
    show(textShowItemRedStone, std::to_string(stepPrice(level)));
}

void UpgradeMenu::PlayerUpgrade() {
    Base* base = Base::instance.get();
    if (!base) return;
    int level = base->playerUpLevel;
    if (level >= kTopLevel) return;
    const PLValue* table = PLValue::GetPlayerValue.get();
    if (!canStepFrom(level) || !table) {
        spdlog::error("PlayerUpgrade: no step from warrior level {}{}", level,
                      table ? "" : " (no stat table in this scene)");
        return;
    }
    int price = int(stepPrice(level));  // 10 to 100 for the levels stepped from
    if (base->itemRedStone < price) {
        playClip(clickClip, base->gameEffect);
        setShown(_noticeRedStoneMenu, true);
        return;
    }
    playClip(upgradeClip, base->gameEffect);
    base->itemRedStone -= price;
    base->playerHealth = float(table->GetPlayerHealthValue(level));
    base->playerDamage = float(table->GetPlayerDamageValue(level));
    base->playerDefense = float(table->GetPlayerDefenseValue(level));
    base->playerCritic = float(table->GetPlayerCriticValue(level));
    base->playerUpLevel = level + 1;
    addSaturating(base->achievementTemp[kWarriorUpgradeCounter], 1);
    base->Save();
    playerFlash.start(*this);
}

void UpgradeMenu::PetUpgrade() {
    Base* base = Base::instance.get();
    if (!base) return;
    int level = base->petUpLevel;
    if (level >= kTopLevel) return;
    const PTValue* table = PTValue::GetPetValue.get();
    if (!canStepFrom(level) || !table) {
        spdlog::error("PetUpgrade: no step from pet level {}{}", level,
                      table ? "" : " (no stat table in this scene)");
        return;
    }
    int price = int(stepPrice(level));  // 10 to 100 for the levels stepped from
    if (base->itemPetEgg < price) {
        playClip(clickClip, base->gameEffect);
        setShown(_noticeEggStoneMenu, true);
        return;
    }
    playClip(upgradeClip, base->gameEffect);
    base->itemPetEgg -= price;
    base->petDamage = float(table->GetPetDamageValue(level));
    base->petCritic = float(table->GetPetCriticValue(level));
    base->petUpLevel = level + 1;
    addSaturating(base->achievementTemp[kPetUpgradeCounter], 1);
    base->Save();
    petFlash.start(*this);
}

}  // namespace eb
