#pragma once

#include <cstdint>
#include <string>

#include "economy/PictureFlash.h"
#include "platform/Catalogue.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;
class SaveState;

// The hub's warrior and pet upgrade tabs. Each press of an upgrade button spends red stones
// (warrior) or pet eggs (pet), raises the level by one up to 20, takes the new stats from the
// stat tables, counts toward the two upgrade achievements and saves; the tab's picture
// flashes to confirm it. Every frame the tabs show the level, the present stats, the stats of
// the next level and the price of the next step.
class UpgradeMenu : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr int kTopLevel = 20;
    static constexpr const char* kTopLevelText =
        shownLater("Max");                            // next stats and price at the top
    static constexpr int kWarriorUpgradeCounter = 7;  // achievementTemp entry of warrior steps
    static constexpr int kPetUpgradeCounter = 8;      // achievementTemp entry of pet steps

    // Red stones (warrior) or pet eggs (pet) that the step up from `level` costs.
    static constexpr std::int64_t stepPrice(int level) { return 5ll * level + 5; }

    Ref<Label> textPlayerUpLevel;
    Ref<Label> textCurrPlayerHealth, textCurrPlayerDamage, textCurrPlayerDefense,
        textCurrPlayerCritic;
    Ref<Label> textNextPlayerHealth, textNextPlayerDamage, textNextPlayerDefense,
        textNextPlayerCritic;
    Ref<Label> textShowItemRedStone;       // red-stone price of the next warrior step
    std::vector<ObjRef> playerPriceParts;  // shown beside the price (icon, caption); hidden at 20
    Ref<Image> upgradeRedImagePlayer;
    std::string upgradeRedImage01Player, upgradeRedImage02Player;  // normal, flash

    Ref<Label> textPetUpLevel;
    Ref<Label> textCurrPetDamage, textCurrPetCritic;
    Ref<Label> textNextPetDamage, textNextPetCritic;
    Ref<Label> textShowItemPetEgg;  // pet-egg price of the next pet step
    std::vector<ObjRef> petPriceParts;
    Ref<Image> upgradeRedImagePet;
    std::string upgradeRedImage01Pet, upgradeRedImage02Pet;

    ObjRef _noticeRedStoneMenu;
    ObjRef _noticeEggStoneMenu;
    std::string upgradeClip;
    std::string clickClip;

    void start() override;
    void update() override;

    void PlayerUpgrade();
    void PetUpgrade();

private:
    // A level outside 1..20 comes only from a damaged save: it is not stepped from, and the
    // next-level labels are not looked up for it.
    static bool canStepFrom(int level) { return level >= 1 && level < kTopLevel; }
    void refreshWarriorLabels();
    void refreshPetLabels();
    void showPrice(int level, std::initializer_list<const Ref<Label>*> nextLabels,
                   const Ref<Label>& price, const std::vector<ObjRef>& priceParts);
    // The shared start of a step: nothing at the top level, the price or the notice. True when
    // the price was paid and the step goes on.
    bool payForStep(SaveState& base, int level, std::int32_t& stones, const ObjRef& notice,
                    bool haveTable, const char* who);
    // The shared end of a step: the new level, the achievement count, the save and the flash.
    void finishStep(SaveState& base, std::int32_t& level, int counter, PictureFlash& flash);

    PictureFlash playerFlash;
    PictureFlash petFlash;
};

}  // namespace eb
