#include "flow/ControlsMenu.h"
#include "flow/LMenu.h"
#include "flow/Level.h"
#include "flow/Load.h"
#include "flow/PMenu.h"
#include "flow/PanelCloser.h"
#include "flow/SMenu.h"
#include "flow/SaveProblemNotice.h"
#include "flow/Tips.h"
#include "platform/Registry.h"

namespace eb {

// Every component class of this folder, by the name content uses.
void registerFlowComponents(ComponentRegistry& r) {
    r.add<Load>("Load");

    r.add<SaveProblemNotice>("SaveProblemNotice")
        .field("_notice", &SaveProblemNotice::_notice)
        .method("Close", &SaveProblemNotice::Close);

    r.add<Level>("Level")
        .field("levelButtons", &Level::levelButtons)
        .field("levelName", &Level::levelName)
        .field("lockIcons", &Level::lockIcons)
        .field("starLock", &Level::starLock)
        .field("star_1", &Level::star_1)
        .field("star_2", &Level::star_2)
        .field("star_3", &Level::star_3)
        .field("pShop", &Level::pShop)
        .field("_noticeStamina", &Level::_noticeStamina)
        .field("clickClip", &Level::clickClip)
        .method("InitializeLevelMenu", &Level::InitializeLevelMenu)
        .method("LoadLevel", &Level::LoadLevel)
        .method("SelectLevelScene", &Level::SelectLevelScene)
        .method("OpenLevelScene", &Level::OpenLevelScene);

    r.add<LMenu>("LMenu")
        .field("_gift10Particle", &LMenu::_gift10Particle)
        .field("_gift50Particle", &LMenu::_gift50Particle)
        .field("_giftMenu10", &LMenu::_giftMenu10)
        .field("_giftMenu50", &LMenu::_giftMenu50)
        .field("_noticeStar", &LMenu::_noticeStar)
        .field("_noticeGift", &LMenu::_noticeGift)
        .field("_noticeStamina", &LMenu::_noticeStamina)
        .field("clickClip", &LMenu::clickClip)
        .method("OpenGiftMenu10", &LMenu::OpenGiftMenu10)
        .method("OpenGiftMenu50", &LMenu::OpenGiftMenu50)
        .method("CloseGiftMenu10", &LMenu::CloseGiftMenu10)
        .method("CloseGiftMenu50", &LMenu::CloseGiftMenu50)
        .method("CloseNoticeStar", &LMenu::CloseNoticeStar)
        .method("CloseNoticeGift", &LMenu::CloseNoticeGift)
        .method("CloseNoticeStamina", &LMenu::CloseNoticeStamina)
        .method("PublicMenu", &LMenu::PublicMenu)
        .method("OpenMenuShop", &LMenu::OpenMenuShop);

    r.add<PMenu>("PMenu")
        .field("_tShopMenu", &PMenu::_tShopMenu)
        .field("_tPlayerMenu", &PMenu::_tPlayerMenu)
        .field("_tPetMenu", &PMenu::_tPetMenu)
        .field("_tConfigMenu", &PMenu::_tConfigMenu)
        .field("_tNameMenu", &PMenu::_tNameMenu)
        .field("_tAchievement", &PMenu::_tAchievement)
        .field("achieveController", &PMenu::achieveController)
        .field("_achieveGiftMenu", &PMenu::_achieveGiftMenu)
        .field("_tCodeMenu", &PMenu::_tCodeMenu)
        .field("_dailyMenu", &PMenu::_dailyMenu)
        .field("_dailyGiftOpen", &PMenu::_dailyGiftOpen)
        .field("_dailyGiftClose", &PMenu::_dailyGiftClose)
        .field("dailyDiffText", &PMenu::dailyDiffText)
        .field("_noticeGoldMenu", &PMenu::_noticeGoldMenu)
        .field("_noticeRedStoneMenu", &PMenu::_noticeRedStoneMenu)
        .field("_noticeEggStoneMenu", &PMenu::_noticeEggStoneMenu)
        .field("_tabExitMenu", &PMenu::_tabExitMenu)
        .field("_tabVoteMenu", &PMenu::_tabVoteMenu)
        .field("giveRewardObject", &PMenu::giveRewardObject)
        .field("levelBar", &PMenu::levelBar)
        .field("showTextLevelBar", &PMenu::showTextLevelBar)
        .field("showGameName", &PMenu::showGameName)
        .field("showGameNameUp", &PMenu::showGameNameUp)
        .field("placeHolder", &PMenu::placeHolder)
        .field("textEnterName", &PMenu::textEnterName)
        .field("gSoundSlider", &PMenu::gSoundSlider)
        .field("gEffectSlider", &PMenu::gEffectSlider)
        .field("clickClip", &PMenu::clickClip)
        .field("giftClip", &PMenu::giftClip)
        .method("LevelMenu", &PMenu::LevelMenu)
        .method("BossMenu", &PMenu::BossMenu)
        .method("TabShopMenu", &PMenu::TabShopMenu)
        .method("OpenMenuShop", &PMenu::OpenMenuShop)
        .method("TabShopMenuClose", &PMenu::TabShopMenuClose)
        .method("TabPlayerMenu", &PMenu::TabPlayerMenu)
        .method("TabPlayerMenuClose", &PMenu::TabPlayerMenuClose)
        .method("TabPetMenu", &PMenu::TabPetMenu)
        .method("TabPetMenuClose", &PMenu::TabPetMenuClose)
        .method("ShortClosePlayerUpgrade", &PMenu::ShortClosePlayerUpgrade)
        .method("ShortClosePetUpgrade", &PMenu::ShortClosePetUpgrade)
        .method("TabConfigMenu", &PMenu::TabConfigMenu)
        .method("TabConfigMenuClose", &PMenu::TabConfigMenuClose)
        .method("TabNameMenu", &PMenu::TabNameMenu)
        .method("TabNameMenuClose", &PMenu::TabNameMenuClose)
        .method("TextEnterName", &PMenu::TextEnterName)
        .method("TabAchievement", &PMenu::TabAchievement)
        .method("TabAchievementClose", &PMenu::TabAchievementClose)
        .method("TabAchieveGiftMenuClose", &PMenu::TabAchieveGiftMenuClose)
        .method("TabCodeMenu", &PMenu::TabCodeMenu)
        .method("TabCodeMenuClose", &PMenu::TabCodeMenuClose)
        .method("TabDailyMenu", &PMenu::TabDailyMenu)
        .method("TabDailyGiftMenu", &PMenu::TabDailyGiftMenu)
        .method("TabDailyGiftMenuClose", &PMenu::TabDailyGiftMenuClose)
        .method("TabDailyGiftMenuOpenClose", &PMenu::TabDailyGiftMenuOpenClose)
        .method("TabDailyGiftMenuCloseClose", &PMenu::TabDailyGiftMenuCloseClose)
        .method("TabNoticeGoldMenuClose", &PMenu::TabNoticeGoldMenuClose)
        .method("TabNoticeRedStoneMenuClose", &PMenu::TabNoticeRedStoneMenuClose)
        .method("TabNoticeEggStoneMenuClose", &PMenu::TabNoticeEggStoneMenuClose)
        .method("TabExitGame", &PMenu::TabExitGame)
        .method("TabExitGameNo", &PMenu::TabExitGameNo)
        .method("TabExitGameYes", &PMenu::TabExitGameYes)
        .method("VolumeGameSound", &PMenu::VolumeGameSound)
        .method("VolumeGameEffect", &PMenu::VolumeGameEffect)
        .method("OpenMoreAps", &PMenu::OpenMoreAps)
        .method("OpenVoteApp", &PMenu::OpenVoteApp)
        .method("OpenVoteMenu", &PMenu::OpenVoteMenu)
        .method("CloseVoteMenu", &PMenu::CloseVoteMenu)
        .method("GiveRewardClose", &PMenu::GiveRewardClose);

    r.add<SMenu>("SMenu")
        .field("_tConfigMenu", &SMenu::_tConfigMenu)
        .field("gSoundSlider", &SMenu::gSoundSlider)
        .field("gEffectSlider", &SMenu::gEffectSlider)
        .field("clickClip", &SMenu::clickClip)
        .method("PublicMenu", &SMenu::PublicMenu)
        .method("TabConfigMenu", &SMenu::TabConfigMenu)
        .method("TabConfigMenuClose", &SMenu::TabConfigMenuClose)
        .method("VolumeGameSound", &SMenu::VolumeGameSound)
        .method("VolumeGameEffect", &SMenu::VolumeGameEffect)
        .method("Exit", &SMenu::Exit)
        .method("OpenMoreAps", &SMenu::OpenMoreAps);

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
