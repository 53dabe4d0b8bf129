#include "flow/ControlsMenu.h"
#include "flow/HubMenu.h"
#include "flow/LevelMapGifts.h"
#include "flow/LevelSelect.h"
#include "flow/LoadingRouter.h"
#include "flow/PanelCloser.h"
#include "flow/SaveProblemNotice.h"
#include "flow/Tips.h"
#include "flow/TitleMenu.h"
#include "platform/Registry.h"

namespace eb {

// Every component class of this folder, by the name content uses.
void registerFlowComponents(ComponentRegistry& r) {
    r.add<LoadingRouter>("LoadingRouter");

    r.add<SaveProblemNotice>("SaveProblemNotice")
        .field("_notice", &SaveProblemNotice::_notice)
        .method("Close", &SaveProblemNotice::Close);

    r.add<LevelSelect>("LevelSelect")
        .field("levelButtons", &LevelSelect::levelButtons)
        .field("levelName", &LevelSelect::levelName)
        .field("lockIcons", &LevelSelect::lockIcons)
        .field("starLock", &LevelSelect::starLock)
        .field("star_1", &LevelSelect::star_1)
        .field("star_2", &LevelSelect::star_2)
        .field("star_3", &LevelSelect::star_3)
        .field("pShop", &LevelSelect::pShop)
        .field("_noticeStamina", &LevelSelect::_noticeStamina)
        .field("clickClip", &LevelSelect::clickClip)
        .method("InitializeLevelMenu", &LevelSelect::InitializeLevelMenu)
        .method("LoadLevel", &LevelSelect::LoadLevel)
        .method("SelectLevelScene", &LevelSelect::SelectLevelScene)
        .method("OpenLevelScene", &LevelSelect::OpenLevelScene);

    r.add<LevelMapGifts>("LevelMapGifts")
        .field("_gift10Particle", &LevelMapGifts::_gift10Particle)
        .field("_gift50Particle", &LevelMapGifts::_gift50Particle)
        .field("_giftMenu10", &LevelMapGifts::_giftMenu10)
        .field("_giftMenu50", &LevelMapGifts::_giftMenu50)
        .field("_noticeStar", &LevelMapGifts::_noticeStar)
        .field("_noticeGift", &LevelMapGifts::_noticeGift)
        .field("_noticeStamina", &LevelMapGifts::_noticeStamina)
        .field("clickClip", &LevelMapGifts::clickClip)
        .method("OpenGiftMenu10", &LevelMapGifts::OpenGiftMenu10)
        .method("OpenGiftMenu50", &LevelMapGifts::OpenGiftMenu50)
        .method("CloseGiftMenu10", &LevelMapGifts::CloseGiftMenu10)
        .method("CloseGiftMenu50", &LevelMapGifts::CloseGiftMenu50)
        .method("CloseNoticeStar", &LevelMapGifts::CloseNoticeStar)
        .method("CloseNoticeGift", &LevelMapGifts::CloseNoticeGift)
        .method("CloseNoticeStamina", &LevelMapGifts::CloseNoticeStamina)
        .method("PublicMenu", &LevelMapGifts::PublicMenu)
        .method("OpenMenuShop", &LevelMapGifts::OpenMenuShop);

    r.add<HubMenu>("HubMenu")
        .field("_tShopMenu", &HubMenu::_tShopMenu)
        .field("_tPlayerMenu", &HubMenu::_tPlayerMenu)
        .field("_tPetMenu", &HubMenu::_tPetMenu)
        .field("_tConfigMenu", &HubMenu::_tConfigMenu)
        .field("_tNameMenu", &HubMenu::_tNameMenu)
        .field("_tAchievement", &HubMenu::_tAchievement)
        .field("achieveController", &HubMenu::achieveController)
        .field("_achieveGiftMenu", &HubMenu::_achieveGiftMenu)
        .field("_tCodeMenu", &HubMenu::_tCodeMenu)
        .field("_dailyMenu", &HubMenu::_dailyMenu)
        .field("_dailyGiftOpen", &HubMenu::_dailyGiftOpen)
        .field("_dailyGiftClose", &HubMenu::_dailyGiftClose)
        .field("dailyDiffText", &HubMenu::dailyDiffText)
        .field("_noticeGoldMenu", &HubMenu::_noticeGoldMenu)
        .field("_noticeRedStoneMenu", &HubMenu::_noticeRedStoneMenu)
        .field("_noticeEggStoneMenu", &HubMenu::_noticeEggStoneMenu)
        .field("_tabExitMenu", &HubMenu::_tabExitMenu)
        .field("_tabVoteMenu", &HubMenu::_tabVoteMenu)
        .field("giveRewardObject", &HubMenu::giveRewardObject)
        .field("levelBar", &HubMenu::levelBar)
        .field("showTextLevelBar", &HubMenu::showTextLevelBar)
        .field("showGameName", &HubMenu::showGameName)
        .field("showGameNameUp", &HubMenu::showGameNameUp)
        .field("placeHolder", &HubMenu::placeHolder)
        .field("textEnterName", &HubMenu::textEnterName)
        .field("gSoundSlider", &HubMenu::gSoundSlider)
        .field("gEffectSlider", &HubMenu::gEffectSlider)
        .field("clickClip", &HubMenu::clickClip)
        .field("giftClip", &HubMenu::giftClip)
        .method("LevelMenu", &HubMenu::LevelMenu)
        .method("BossMenu", &HubMenu::BossMenu)
        .method("TabShopMenu", &HubMenu::TabShopMenu)
        .method("OpenMenuShop", &HubMenu::OpenMenuShop)
        .method("TabShopMenuClose", &HubMenu::TabShopMenuClose)
        .method("TabPlayerMenu", &HubMenu::TabPlayerMenu)
        .method("TabPlayerMenuClose", &HubMenu::TabPlayerMenuClose)
        .method("TabPetMenu", &HubMenu::TabPetMenu)
        .method("TabPetMenuClose", &HubMenu::TabPetMenuClose)
        .method("ShortClosePlayerUpgrade", &HubMenu::ShortClosePlayerUpgrade)
        .method("ShortClosePetUpgrade", &HubMenu::ShortClosePetUpgrade)
        .method("TabConfigMenu", &HubMenu::TabConfigMenu)
        .method("TabConfigMenuClose", &HubMenu::TabConfigMenuClose)
        .method("TabNameMenu", &HubMenu::TabNameMenu)
        .method("TabNameMenuClose", &HubMenu::TabNameMenuClose)
        .method("TextEnterName", &HubMenu::TextEnterName)
        .method("TabAchievement", &HubMenu::TabAchievement)
        .method("TabAchievementClose", &HubMenu::TabAchievementClose)
        .method("TabAchieveGiftMenuClose", &HubMenu::TabAchieveGiftMenuClose)
        .method("TabCodeMenu", &HubMenu::TabCodeMenu)
        .method("TabCodeMenuClose", &HubMenu::TabCodeMenuClose)
        .method("TabDailyMenu", &HubMenu::TabDailyMenu)
        .method("TabDailyGiftMenu", &HubMenu::TabDailyGiftMenu)
        .method("TabDailyGiftMenuClose", &HubMenu::TabDailyGiftMenuClose)
        .method("TabDailyGiftMenuOpenClose", &HubMenu::TabDailyGiftMenuOpenClose)
        .method("TabDailyGiftMenuCloseClose", &HubMenu::TabDailyGiftMenuCloseClose)
        .method("TabNoticeGoldMenuClose", &HubMenu::TabNoticeGoldMenuClose)
        .method("TabNoticeRedStoneMenuClose", &HubMenu::TabNoticeRedStoneMenuClose)
        .method("TabNoticeEggStoneMenuClose", &HubMenu::TabNoticeEggStoneMenuClose)
        .method("TabExitGame", &HubMenu::TabExitGame)
        .method("TabExitGameNo", &HubMenu::TabExitGameNo)
        .method("TabExitGameYes", &HubMenu::TabExitGameYes)
        .method("VolumeGameSound", &HubMenu::VolumeGameSound)
        .method("VolumeGameEffect", &HubMenu::VolumeGameEffect)
        .method("OpenMoreAps", &HubMenu::OpenMoreAps)
        .method("OpenVoteApp", &HubMenu::OpenVoteApp)
        .method("OpenVoteMenu", &HubMenu::OpenVoteMenu)
        .method("CloseVoteMenu", &HubMenu::CloseVoteMenu)
        .method("GiveRewardClose", &HubMenu::GiveRewardClose);

    r.add<TitleMenu>("TitleMenu")
        .field("_tConfigMenu", &TitleMenu::_tConfigMenu)
        .field("gSoundSlider", &TitleMenu::gSoundSlider)
        .field("gEffectSlider", &TitleMenu::gEffectSlider)
        .field("clickClip", &TitleMenu::clickClip)
        .method("PublicMenu", &TitleMenu::PublicMenu)
        .method("TabConfigMenu", &TitleMenu::TabConfigMenu)
        .method("TabConfigMenuClose", &TitleMenu::TabConfigMenuClose)
        .method("VolumeGameSound", &TitleMenu::VolumeGameSound)
        .method("VolumeGameEffect", &TitleMenu::VolumeGameEffect)
        .method("Exit", &TitleMenu::Exit)
        .method("OpenMoreAps", &TitleMenu::OpenMoreAps);

    r.add<ControlsMenu>("ControlsMenu")
        .field("_page", &ControlsMenu::_page)
        .field("clickClip", &ControlsMenu::clickClip)
        .method("Open", &ControlsMenu::Open)
        .method("Close", &ControlsMenu::Close)
        .method("SizeChanged", &ControlsMenu::SizeChanged)
        .method("OpacityChanged", &ControlsMenu::OpacityChanged)
        .method("RebindKey", &ControlsMenu::RebindKey)
        .method("ToggleLeftHanded", &ControlsMenu::ToggleLeftHanded)
        .method("ToggleTouchMode", &ControlsMenu::ToggleTouchMode)
        .method("Reset", &ControlsMenu::Reset);

    r.add<Tips>("Tips").field("tips", &Tips::tips);

    r.add<PanelCloser>("PanelCloser")
        .field("closeButtons", &PanelCloser::closeButtons)
        .field("otherwise", &PanelCloser::otherwise)
        .method("BackKey", &PanelCloser::BackKey);
}

}  // namespace eb
