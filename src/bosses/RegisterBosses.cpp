#include "bosses/ArenaPicker.h"
#include "bosses/Boss.h"
#include "bosses/BossBurst.h"
#include "bosses/BossFightHud.h"
#include "bosses/BossFightReferee.h"
#include "bosses/BossLostMenuOpener.h"
#include "bosses/BossLostScreen.h"
#include "bosses/BossRewardScreen.h"
#include "bosses/BossSelect.h"
#include "bosses/FightOutcome.h"
#include "platform/Animator.h"
#include "platform/Registry.h"
#include "player/CameraFollow.h"

namespace eb {

namespace {
// The burst's slow motion is set after the fight interface has set its own time scale.
constexpr int kAfterTheInterface = 100;
}  // namespace

// Every component class of this folder, by the name content uses.
void registerBossComponents(ComponentRegistry& r) {
    r.add<Boss>("Boss")
        .field("slot", &Boss::slot)
        .field("nameBarDelay", &Boss::nameBarDelay)
        .field("turnWhileStriking", &Boss::turnWhileStriking)
        .field("strikeAtChecks", &Boss::strikeAtChecks)
        .field("sliceFrom", &Boss::sliceFrom)
        .field("sliceTo", &Boss::sliceTo)
        .field("skillTimerFromEnd", &Boss::skillTimerFromEnd)
        .field("skillCycle", &Boss::skillCycle)
        .field("bName", &Boss::bName)
        .field("healthBar", &Boss::healthBar)
        .field("sWhite", &Boss::sWhite)
        .field("layerMask", &Boss::layerMask)
        .field("attackFloatTextWhite", &Boss::attackFloatTextWhite)
        .field("attackFloatTextYellow", &Boss::attackFloatTextYellow)
        .field("_bACollider", &Boss::_bACollider)
        .field("slice", &Boss::slice)
        .field("sliceHit", &Boss::sliceHit)
        .field("spawnClone", &Boss::spawnClone)
        .field("skill02Hit", &Boss::skill02Hit)
        .field("skill02ParticleClone", &Boss::skill02ParticleClone)
        .field("skill03Hit", &Boss::skill03Hit)
        .field("skill03Effect", &Boss::skill03Effect)
        .field("skill03EffectParticle", &Boss::skill03EffectParticle)
        .field("skill03Sword", &Boss::skill03Sword)
        .field("skill04Hit", &Boss::skill04Hit)
        .field("skill04SkullClone", &Boss::skill04SkullClone)
        .field("skullPoint", &Boss::skullPoint)
        .field("bDieEffect", &Boss::bDieEffect)
        .field("bExpAllObject", &Boss::bExpAllObject)
        .field("attackClip", &Boss::attackClip)
        .field("skillClip", &Boss::skillClip)
        .field("posY", &Boss::posY)
        .field("isFinish", &Boss::isFinish);

    r.add<BossBurst>("BossBurst")
        .field("expBossObject", &BossBurst::expBossObject)
        .field("bExpObjectEffect", &BossBurst::bExpObjectEffect)
        .order(kAfterTheInterface);
    r.add<SpinForAWhile>("SpinForAWhile");

    r.add<ArenaPicker>("ArenaPicker")
        .field("_levelImage", &ArenaPicker::_levelImage)
        .field("_levelBoss", &ArenaPicker::_levelBoss)
        .field("fightCamera", &ArenaPicker::fightCamera);
    r.add<FightOutcome>("FightOutcome").field("isFinisBoss", &FightOutcome::isFinisBoss);

    r.add<BossFightReferee>("BossFightReferee")
        .field("isFinisBoss", &BossFightReferee::isFinisBoss)
        .field("t_Finish", &BossFightReferee::t_Finish)
        .field("t_Panel", &BossFightReferee::t_Panel)
        .field("playerLevelAndName", &BossFightReferee::playerLevelAndName);

    r.add<BossFightHud>("BossFightHud")
        .field("WarningImgAnim", &BossFightHud::WarningImgAnim)
        .field("playerLevelAndName", &BossFightHud::playerLevelAndName)
        .field("_noticeKeyMenu", &BossFightHud::_noticeKeyMenu)
        .field("_pauseMenu", &BossFightHud::_pauseMenu)
        .field("gSoundSlider", &BossFightHud::gSoundSlider)
        .field("gEffectSlider", &BossFightHud::gEffectSlider)
        .field("WarningImg", &BossFightHud::WarningImg)
        .field("_cPanel", &BossFightHud::_cPanel)
        .field("gmSkill_02N", &BossFightHud::gmSkill_02N)
        .field("gmSkill_03N", &BossFightHud::gmSkill_03N)
        .field("pauseButton", &BossFightHud::pauseButton)
        .field("replayKeyCount", &BossFightHud::replayKeyCount)
        .field("replayPriceText", &BossFightHud::replayPriceText)
        .method("Replay", &BossFightHud::Replay)
        .method("Menu", &BossFightHud::Menu)
        .method("OpenPauseMenu", &BossFightHud::OpenPauseMenu)
        .method("ClosePauseMenu", &BossFightHud::ClosePauseMenu)
        .method("VolumeGameSound", &BossFightHud::VolumeGameSound)
        .method("VolumeGameEffect", &BossFightHud::VolumeGameEffect)
        .method("CloseNoticeMenu", &BossFightHud::CloseNoticeMenu);

    r.add<BossRewardScreen>("BossRewardScreen")
        .field("redStoneReward", &BossRewardScreen::redStoneReward)
        .field("petEggReward", &BossRewardScreen::petEggReward)
        .field("keyReward", &BossRewardScreen::keyReward)
        .field("staminaReward", &BossRewardScreen::staminaReward)
        .field("finishTimeText", &BossRewardScreen::finishTimeText)
        .field("currentTimeText", &BossRewardScreen::currentTimeText)
        .field("playerName", &BossRewardScreen::playerName)
        .field("giftCount", &BossRewardScreen::giftCount);

    r.add<BossLostMenuOpener>("BossLostMenuOpener")
        .field("restartMenu", &BossLostMenuOpener::restartMenu);
    r.add<BossLostScreen>("BossLostScreen").field("playerName", &BossLostScreen::playerName);

    r.add<BossSelect>("BossSelect")
        .field("clickClip", &BossSelect::clickClip)
        .field("_tipsMenu", &BossSelect::_tipsMenu)
        .field("_noticeKeyMenu", &BossSelect::_noticeKeyMenu)
        .field("_noticeLvl5Menu", &BossSelect::_noticeLvl5Menu)
        .field("_noticeLvl10Menu", &BossSelect::_noticeLvl10Menu)
        .field("_noticeLvl15Menu", &BossSelect::_noticeLvl15Menu)
        .field("bossKeyCount_1", &BossSelect::bossKeyCount_1)
        .field("bossKeyCount_2", &BossSelect::bossKeyCount_2)
        .field("bossKeyCount_3", &BossSelect::bossKeyCount_3)
        .field("bossLevel", &BossSelect::bossLevel)
        .field("keyCountText", &BossSelect::keyCountText)
        .field("priceText", &BossSelect::priceText)
        .field("bestTimeText", &BossSelect::bestTimeText)
        .method("LoadBoss", &BossSelect::LoadBoss)
        .method("LoadBossSelect", &BossSelect::LoadBossSelect)
        .method("FightAnyway", &BossSelect::FightAnyway)
        .method("PublicMenu", &BossSelect::PublicMenu)
        .method("LevelMenu", &BossSelect::LevelMenu)
        .method("OpenMenuShop", &BossSelect::OpenMenuShop)
        .method("OpenTipsMenu", &BossSelect::OpenTipsMenu)
        .method("CloseTipsMenu", &BossSelect::CloseTipsMenu)
        .method("CloseNoticeKeyMenu", &BossSelect::CloseNoticeKeyMenu)
        .method("CloseNoticeLvl5Menu", &BossSelect::CloseNoticeLvl5Menu)
        .method("CloseNoticeLvl10Menu", &BossSelect::CloseNoticeLvl10Menu)
        .method("CloseNoticeLvl15Menu", &BossSelect::CloseNoticeLvl15Menu);
}

}  // namespace eb
