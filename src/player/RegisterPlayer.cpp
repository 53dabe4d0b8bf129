#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/UI.h"
#include "player/CameraFollow.h"
#include "player/FinishSlowMotion.h"
#include "player/Player.h"
#include "player/SkillBar.h"
#include "player/WarriorHitReceiver.h"

namespace eb {

namespace {

void registerPlayer(ComponentRegistry& r) {
    using P = Player;
    r.add<Player>("Player")
        // movement
        .field("layerMaskVR", &P::layerMaskVR)
        .field("layerMaskHR", &P::layerMaskHR)
        .field("layerMaskPet", &P::layerMaskPet)
        .field("_pSpeedPrt_R", &P::_pSpeedPrt_R)
        .field("_pSpeedPrt_L", &P::_pSpeedPrt_L)
        .field("jumpClip", &P::jumpClip)
        .field("djumpClip", &P::djumpClip)
        .field("speedClip", &P::speedClip)
        .field("walkClip", &P::walkClip)
        .field("jumpRateTime", &P::jumpRateTime)
        .field("jSpeedRateTime", &P::jSpeedRateTime)
        .field("stepsRateTime", &P::stepsRateTime)
        // attacks and skills
        .field("_aHitCollider", &P::_aHitCollider)
        .field("_aSlash_01", &P::_aSlash_01)
        .field("_aSlash_02", &P::_aSlash_02)
        .field("_aSlash_03", &P::_aSlash_03)
        .field("_aSlash_04", &P::_aSlash_04)
        .field("_aSlashHit", &P::_aSlashHit)
        .field("pSkill_01", &P::pSkill_01)
        .field("pSkill_02", &P::pSkill_02)
        .field("pSkill_03", &P::pSkill_03)
        .field("pSkillColl01", &P::pSkillColl01)
        .field("pSkillColl02", &P::pSkillColl02)
        .field("pSkillColl03", &P::pSkillColl03)
        .field("_buffHealth", &P::_buffHealth)
        .field("_buffAtk", &P::_buffAtk)
        .field("attackClip", &P::attackClip)
        .field("lastAttackClip", &P::lastAttackClip)
        .field("skill01Clip", &P::skill01Clip)
        .field("skill02Clip", &P::skill02Clip)
        .field("skill03Clip", &P::skill03Clip)
        .field("attackRateTime", &P::attackRateTime)
        .field("iReturnTime", &P::iReturnTime)
        // damage, death and finish
        .field("_healthText", &P::_healthText)
        .field("healthBar", &P::healthBar)
        .field("attackFloatTextRed", &P::attackFloatTextRed)
        .field("bloodScreenImg", &P::bloodScreenImg)
        .field("keySpriteDefault", &P::keySpriteDefault)
        .field("keySprites", &P::keySprites)
        .field("t_Notice", &P::t_Notice)
        .field("t_Finish", &P::t_Finish)
        .field("t_Restart", &P::t_Restart)
        .field("t_Panel", &P::t_Panel)
        .field("revivalCircle", &P::revivalCircle)
        .field("slowCollider", &P::slowCollider)
        .field("dieCollider", &P::dieCollider)
        .field("sAttackClip", &P::sAttackClip)
        .field("obsAttackClip", &P::obsAttackClip)
        .field("dieClip01", &P::dieClip01)
        .field("dieClip02", &P::dieClip02)
        .field("obsAttackTimeRate", &P::obsAttackTimeRate)
        .field("bossObjAttackTimeRate", &P::bossObjAttackTimeRate)
        .method("JumpUp", &P::JumpUp)
        .method("FireDown", &P::FireDown)
        .method("FireUp", &P::FireUp)
        .method("SpeedDown", &P::SpeedDown)
        .method("SpeedUp", &P::SpeedUp)
        .method("ContinueGame", &P::ContinueGame);
}

void registerSkillBar(ComponentRegistry& r) {
    using S = SkillBar;
    r.add<SkillBar>("SkillBar")
        .field("healthCdTime", &S::healthCdTime)
        .field("atkCdTime", &S::atkCdTime)
        .field("healthCdImg", &S::healthCdImg)
        .field("atkCdImg", &S::atkCdImg)
        .field("showTextHealthCount", &S::showTextHealthCount)
        .field("showTextAtkCount", &S::showTextAtkCount)
        .field("skill01CdTime", &S::skill01CdTime)
        .field("skill02CdTime", &S::skill02CdTime)
        .field("skill03CdTime", &S::skill03CdTime)
        .field("skill01CdImg", &S::skill01CdImg)
        .field("skill02CdImg", &S::skill02CdImg)
        .field("skill03CdImg", &S::skill03CdImg)
        .field("pHealtClip", &S::pHealtClip)
        .field("pAttakClip", &S::pAttakClip)
        .method("Skill01", &S::Skill01)
        .method("Skill02", &S::Skill02)
        .method("Skill03", &S::Skill03)
        .method("HealthSkill", &S::HealthSkill)
        .method("AtkSkill", &S::AtkSkill);
}

}  // namespace

// Every component class of this folder, by the name content uses.
void registerPlayerComponents(ComponentRegistry& r) {
    registerPlayer(r);
    registerSkillBar(r);
    r.add<WarriorHitReceiver>("WarriorHitReceiver");
    r.add<FinishSlowMotion>("FinishSlowMotion").order(FinishSlowMotion::kExecutionOrder);
    r.add<CameraFollow>("CameraFollow")
        .field("cBounds", &CameraFollow::cBounds)
        .field("intro01Clip", &CameraFollow::intro01Clip)
        .field("intro02Clip", &CameraFollow::intro02Clip)
        .field("intro03Clip", &CameraFollow::intro03Clip)
        .field("intro04Clip", &CameraFollow::intro04Clip);
}

}  // namespace eb
