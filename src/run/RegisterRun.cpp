#include "platform/Registry.h"
#include "player/CameraFollow.h"
#include "run/ControlsHelp.h"
#include "run/FinishMenuOpener.h"
#include "run/LevelFinish.h"
#include "run/LevelHud.h"
#include "run/RestartMenuOpener.h"

namespace eb {

// Every component class of this folder, by the name content uses.
void registerRunComponents(ComponentRegistry& r) {
    r.add<ControlsHelp>("ControlsHelp")
        .field("lines", &ControlsHelp::lines)
        .field("touchTexts", &ControlsHelp::touchTexts)
        .field("keyTexts", &ControlsHelp::keyTexts);

    r.add<LevelHud>("LevelHud")
        .field("playerLevelAndName", &LevelHud::playerLevelAndName)
        .field("playerLevelAndName01", &LevelHud::playerLevelAndName01)
        .field("playerLevelAndName02", &LevelHud::playerLevelAndName02)
        .field("levelNumber", &LevelHud::levelNumber)
        .field("levelNumberPause", &LevelHud::levelNumberPause)
        .field("_sPanel", &LevelHud::_sPanel)
        .field("_cPanel", &LevelHud::_cPanel)
        .field("_gameButtonInfoMenu", &LevelHud::_gameButtonInfoMenu)
        .field("gmSkill_02N", &LevelHud::gmSkill_02N)
        .field("gmSkill_03N", &LevelHud::gmSkill_03N)
        .field("_pauseMenu", &LevelHud::_pauseMenu)
        .field("gSoundSlider", &LevelHud::gSoundSlider)
        .field("gEffectSlider", &LevelHud::gEffectSlider)
        .field("_finishMenu", &LevelHud::_finishMenu)
        .field("_restartMenu", &LevelHud::_restartMenu)
        .field("_noticeGoldMenu", &LevelHud::_noticeGoldMenu)
        .field("_noticeStamina", &LevelHud::_noticeStamina)
        .field("levelMap", &LevelHud::levelMap)
        .field("levelMapMenu", &LevelHud::levelMapMenu)
        .field("giveRewardObject", &LevelHud::giveRewardObject)
        .method("OpenPauseMenu", &LevelHud::OpenPauseMenu)
        .method("PauseKey", &LevelHud::PauseKey)
        .method("ClosePauseMenu", &LevelHud::ClosePauseMenu)
        .method("VolumeGameSound", &LevelHud::VolumeGameSound)
        .method("VolumeGameEffect", &LevelHud::VolumeGameEffect)
        .method("OpenLevelMap", &LevelHud::OpenLevelMap)
        .method("CloseLevelMap", &LevelHud::CloseLevelMap)
        .method("CloseStartNoticeMenu", &LevelHud::CloseStartNoticeMenu)
        .method("GamePublic", &LevelHud::GamePublic)
        .method("GameReplay", &LevelHud::GameReplay)
        .method("GameRestart", &LevelHud::GameRestart)
        .method("GameNext", &LevelHud::GameNext)
        .method("ShortFinish", &LevelHud::ShortFinish)
        .method("GoShopMenu", &LevelHud::GoShopMenu)
        .method("CloseNoticeStamina", &LevelHud::CloseNoticeStamina)
        .method("CloseNoticeGoldMenu", &LevelHud::CloseNoticeGoldMenu)
        .method("GiveRewardClose", &LevelHud::GiveRewardClose);

    r.add<LevelFinish>("LevelFinish")
        .field("levelMonsterCount", &LevelFinish::levelMonsterCount)
        .field("levelNumberText", &LevelFinish::levelNumberText)
        .field("goldNumberText", &LevelFinish::goldNumberText)
        .field("monsterCountText", &LevelFinish::monsterCountText)
        .field("monsterGoldText", &LevelFinish::monsterGoldText)
        .field("finishStar", &LevelFinish::finishStar)
        .field("StarParticle", &LevelFinish::StarParticle);

    r.add<FinishMenuOpener>("FinishMenuOpener").field("finishMenu", &FinishMenuOpener::finishMenu);
    r.add<RestartMenuOpener>("RestartMenuOpener")
        .field("restartMenu", &RestartMenuOpener::restartMenu);
}

}  // namespace eb
