#include "platform/Registry.h"
#include "player/CameraFollow.h"
#include "run/ControlsHelp.h"
#include "run/GPMenu.h"
#include "run/LFOpen.h"
#include "run/LGInst.h"
#include "run/LROpen.h"
#include "run/LevelFinish.h"

namespace eb {

// Every component class of this folder, by the name content uses.
void registerRunComponents(ComponentRegistry& r) {
    r.add<LGInst>("LGInst")
        .field("Level", &LGInst::Level)
        .field("parentObject", &LGInst::parentObject)
        .field("levelCamera", &LGInst::levelCamera);

    r.add<ControlsHelp>("ControlsHelp")
        .field("lines", &ControlsHelp::lines)
        .field("touchTexts", &ControlsHelp::touchTexts)
        .field("keyTexts", &ControlsHelp::keyTexts);

    r.add<GPMenu>("GPMenu")
        .field("playerLevelAndName", &GPMenu::playerLevelAndName)
        .field("playerLevelAndName01", &GPMenu::playerLevelAndName01)
        .field("playerLevelAndName02", &GPMenu::playerLevelAndName02)
        .field("levelNumber", &GPMenu::levelNumber)
        .field("levelNumberPause", &GPMenu::levelNumberPause)
        .field("_sPanel", &GPMenu::_sPanel)
        .field("_cPanel", &GPMenu::_cPanel)
        .field("_gameButtonInfoMenu", &GPMenu::_gameButtonInfoMenu)
        .field("gmSkill_02N", &GPMenu::gmSkill_02N)
        .field("gmSkill_03N", &GPMenu::gmSkill_03N)
        .field("_pauseMenu", &GPMenu::_pauseMenu)
        .field("gSoundSlider", &GPMenu::gSoundSlider)
        .field("gEffectSlider", &GPMenu::gEffectSlider)
        .field("_finishMenu", &GPMenu::_finishMenu)
        .field("_restartMenu", &GPMenu::_restartMenu)
        .field("_noticeGoldMenu", &GPMenu::_noticeGoldMenu)
        .field("_noticeStamina", &GPMenu::_noticeStamina)
        .field("levelMap", &GPMenu::levelMap)
        .field("levelMapMenu", &GPMenu::levelMapMenu)
        .field("giveRewardObject", &GPMenu::giveRewardObject)
        .method("OpenPauseMenu", &GPMenu::OpenPauseMenu)
        .method("PauseKey", &GPMenu::PauseKey)
        .method("ClosePauseMenu", &GPMenu::ClosePauseMenu)
        .method("VolumeGameSound", &GPMenu::VolumeGameSound)
        .method("VolumeGameEffect", &GPMenu::VolumeGameEffect)
        .method("OpenLevelMap", &GPMenu::OpenLevelMap)
        .method("CloseLevelMap", &GPMenu::CloseLevelMap)
        .method("CloseStartNoticeMenu", &GPMenu::CloseStartNoticeMenu)
        .method("GamePublic", &GPMenu::GamePublic)
        .method("GameReplay", &GPMenu::GameReplay)
        .method("GameRestart", &GPMenu::GameRestart)
        .method("GameNext", &GPMenu::GameNext)
        .method("ShortFinish", &GPMenu::ShortFinish)
        .method("GoShopMenu", &GPMenu::GoShopMenu)
        .method("CloseNoticeStamina", &GPMenu::CloseNoticeStamina)
        .method("CloseNoticeGoldMenu", &GPMenu::CloseNoticeGoldMenu)
        .method("GiveRewardClose", &GPMenu::GiveRewardClose);

    r.add<LevelFinish>("LevelFinish")
        .field("levelMonsterCount", &LevelFinish::levelMonsterCount)
        .field("levelNumberText", &LevelFinish::levelNumberText)
        .field("goldNumberText", &LevelFinish::goldNumberText)
        .field("monsterCountText", &LevelFinish::monsterCountText)
        .field("monsterGoldText", &LevelFinish::monsterGoldText)
        .field("finishStar", &LevelFinish::finishStar)
        .field("StarParticle", &LevelFinish::StarParticle);

    r.add<LFOpen>("LFOpen").field("finishMenu", &LFOpen::finishMenu);
    r.add<LROpen>("LROpen").field("restartMenu", &LROpen::restartMenu);
}

}  // namespace eb
