/*
 * Gives the registry the component classes of the economy code in a single call, so a new class
 * has to be added to the list below to be registered.
 */
#include "economy/Achievements.h"
#include "economy/GiftCodes.h"
#include "economy/ItemShop.h"
#include "economy/PotionShop.h"
#include "economy/PurseBar.h"
#include "economy/RewardNotice.h"
#include "economy/RewardedVideoOffer.h"
#include "economy/UpgradeMenu.h"
#include "platform/Registry.h"

namespace eb {

// Every component class of this folder.
void registerEconomyComponents(ComponentRegistry& r) {
    describeAll<UpgradeMenu, ItemShop, PotionShop, PurseBar, GiftCodes, Achievements,
                RewardedVideoOffer, AdvertScreen, RewardNotice>(r);
}

}  // namespace eb
