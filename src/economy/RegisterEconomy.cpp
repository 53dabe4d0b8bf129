#include "economy/Achievements.h"
#include "economy/GiftCodes.h"
#include "economy/ItemShop.h"
#include "economy/PotionShop.h"
#include "economy/PurseBar.h"
#include "economy/RewardedVideoOffer.h"
#include "economy/UpgradeMenu.h"
#include "platform/Registry.h"

namespace eb {

// Every component class of this folder, by the name content uses.
void registerEconomyComponents(ComponentRegistry& r) {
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
        .field("upgradeRedImagePlayer", &UpgradeMenu::upgradeRedImagePlayer)
        .field("upgradeRedImage01Player", &UpgradeMenu::upgradeRedImage01Player)
        .field("upgradeRedImage02Player", &UpgradeMenu::upgradeRedImage02Player)
        .field("textPetUpLevel", &UpgradeMenu::textPetUpLevel)
        .field("textCurrPetDamage", &UpgradeMenu::textCurrPetDamage)
        .field("textCurrPetCritic", &UpgradeMenu::textCurrPetCritic)
        .field("textNextPetDamage", &UpgradeMenu::textNextPetDamage)
        .field("textNextPetCritic", &UpgradeMenu::textNextPetCritic)
        .field("textShowItemPetEgg", &UpgradeMenu::textShowItemPetEgg)
        .field("upgradeRedImagePet", &UpgradeMenu::upgradeRedImagePet)
        .field("upgradeRedImage01Pet", &UpgradeMenu::upgradeRedImage01Pet)
        .field("upgradeRedImage02Pet", &UpgradeMenu::upgradeRedImage02Pet)
        .field("_noticeRedStoneMenu", &UpgradeMenu::_noticeRedStoneMenu)
        .field("_noticeEggStoneMenu", &UpgradeMenu::_noticeEggStoneMenu)
        .field("upgradeClip", &UpgradeMenu::upgradeClip)
        .field("clickClip", &UpgradeMenu::clickClip)
        .method("PlayerUpgrade", &UpgradeMenu::PlayerUpgrade)
        .method("PetUpgrade", &UpgradeMenu::PetUpgrade);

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
        .method("BuyRedStone", &ItemShop::BuyRedStone)
        .method("SellRedStone", &ItemShop::SellRedStone)
        .method("BuyPetEgg", &ItemShop::BuyPetEgg)
        .method("SellPetEgg", &ItemShop::SellPetEgg)
        .method("BuyKey", &ItemShop::BuyKey)
        .method("SellKey", &ItemShop::SellKey)
        .method("BuyStamina", &ItemShop::BuyStamina)
        .method("SellStamina", &ItemShop::SellStamina);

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
        .method("PotHpBuy", &PotionShop::PotHpBuy)
        .method("PotHpSell", &PotionShop::PotHpSell)
        .method("PotAtkBuy", &PotionShop::PotAtkBuy)
        .method("PotAtkSell", &PotionShop::PotAtkSell);

    r.add<PurseBar>("PurseBar")
        .field("gold", &PurseBar::gold)
        .field("redStones", &PurseBar::redStones)
        .field("petEggs", &PurseBar::petEggs)
        .field("keys", &PurseBar::keys)
        .field("stamina", &PurseBar::stamina);

    r.add<GiftCodes>("GiftCodes")
        .field("getCode", &GiftCodes::getCode)
        .field("getCodeError", &GiftCodes::getCodeError)
        .field("_codeMenu", &GiftCodes::_codeMenu)
        .field("_tCodeGiftMenu", &GiftCodes::_tCodeGiftMenu)
        .field("giftClip", &GiftCodes::giftClip)
        .method("EnterCode", &GiftCodes::EnterCode)
        .method("TabCodeGiftMenuClose", &GiftCodes::TabCodeGiftMenuClose);

    r.add<Achievements>("Achievements")
        .field("myState", &Achievements::myState)
        .field("valueText", &Achievements::valueText)
        .field("claimText", &Achievements::claimText)
        .field("_achieveMenu", &Achievements::_achieveMenu)
        .field("_achieveGiftMenu", &Achievements::_achieveGiftMenu)
        .field("giftClip", &Achievements::giftClip)
        .field("claimReadyColor", &Achievements::claimReadyColor)
        .field("claimIdleColor", &Achievements::claimIdleColor)
        .method("ClaimBtn", &Achievements::ClaimBtn);

    r.add<RewardedVideoOffer>("RewardedVideoOffer")
        .field("variant", &RewardedVideoOffer::variant)
        .field("rewardButton", &RewardedVideoOffer::rewardButton)
        .field("tabRewardNoConnect", &RewardedVideoOffer::tabRewardNoConnect)
        .field("tabRewardLoading", &RewardedVideoOffer::tabRewardLoading)
        .field("tabRewardWait", &RewardedVideoOffer::tabRewardWait)
        .field("noticeGold", &RewardedVideoOffer::noticeGold)
        .field("rewardTimeShow01", &RewardedVideoOffer::rewardTimeShow01)
        .field("rewardTimeShow02", &RewardedVideoOffer::rewardTimeShow02)
        .field("rewardGoldClip", &RewardedVideoOffer::rewardGoldClip)
        .field("countdownPlates", &RewardedVideoOffer::countdownPlates)
        .method("ShowAds", &RewardedVideoOffer::ShowAds)
        .method("tabRewardNoConnectClose", &RewardedVideoOffer::tabRewardNoConnectClose)
        .method("tabRewardWaitClose", &RewardedVideoOffer::tabRewardWaitClose)
        .method("tabRewardLoadingClose", &RewardedVideoOffer::tabRewardLoadingClose)
        .method("tabNoticeGoldMenu", &RewardedVideoOffer::tabNoticeGoldMenu)
        .method("tabNoticeGoldClose", &RewardedVideoOffer::tabNoticeGoldClose);

    r.add<AdvertScreen>("AdvertScreen")
        .field("screen", &AdvertScreen::screen)
        .field("countdownText", &AdvertScreen::countdownText)
        .field("watchedNote", &AdvertScreen::watchedNote)
        .method("Close", &AdvertScreen::Close);
}

}  // namespace eb
