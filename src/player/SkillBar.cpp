/*
 * Turns presses of the skill and potion buttons into request flags and runs the timers that block
 * repeats. A press goes through trySkill() or a potion handler, which tests its conditions first,
 * then fills the overlay image and raises the flags. update() drains the overlays frame by frame
 * and frees each button when its overlay is empty, so the image's fillAmount is the timer itself
 * and not just a picture of it. Potion counts live in SaveState and are saved as soon as a potion
 * is spent.
 */
#include "player/SkillBar.h"

#include "game/Controls.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/UI.h"
#include "player/Player.h"
#include "player/PlayerRules.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace eb {

void SkillBar::awake() {
    // The first SkillBar to get here keeps the slot; start() tries again in case it is empty by
    // then.
    if (!instance) instance = gameObject().getComponentRef<SkillBar>();
}

void SkillBar::start() {
    if (!instance) instance = gameObject().getComponentRef<SkillBar>();
    // Copied once, so a later change of playerUpLevel does not by itself open a skill in this
    // scene. Without a SaveState the level stays as it was, 0 by default.
    if (SaveState* base = SaveState::instance.get()) upgradeLevel = base->playerUpLevel;
    audio = getComponent<AudioSource>();
    Input& in = Engine::current().input();
    // Wraps a handler so that it runs on the press and ignores the release; otherwise one tap
    // would call it twice.
    auto onDown = [](void (SkillBar::*handler)(), SkillBar* self) {
        return [handler, self](bool down) {
            if (down) (self->*handler)();
        };
    };
    in.bind(controls::kSkill1, *this, onDown(&SkillBar::Skill01, this));
    in.bind(controls::kSkill2, *this, onDown(&SkillBar::Skill02, this));
    in.bind(controls::kSkill3, *this, onDown(&SkillBar::Skill03, this));
    in.bind(controls::kHealthPotion, *this, onDown(&SkillBar::HealthSkill, this));
    in.bind(controls::kAttackPotion, *this, onDown(&SkillBar::AtkSkill, this));
}

// The fill drops by the frame's share of the whole time: with 5 seconds and a 0.5 second frame,
// 1.0 becomes 0.9. A button without an overlay has nothing to count down, so its cool-down ends at
// the next update().
bool SkillBar::coolDown(const Ref<Image>& img, float seconds) {
    if (!img) return true;
    img->fillAmount -= Time::deltaTime() / seconds;
    return img->fillAmount <= 0.0f;
}

void SkillBar::update() {
    SaveState* base = SaveState::instance.get();
    if (base && showTextHealthCount) showTextHealthCount->text = std::to_string(base->potHp);
    if (healthPotionCooling && coolDown(healthCdImg, healthCdTime)) healthPotionCooling = false;
    if (base && showTextAtkCount) showTextAtkCount->text = std::to_string(base->potAtk);
    // The attack bonus lasts exactly as long as the attack potion's cool-down.
    if (attackPotionCooling && coolDown(atkCdImg, atkCdTime)) {
        // The bonus is cleared and saved together, so that the ended bonus does not stay in the
        // save.
        if (base) {
            base->atkSkillTemp = 0.0f;
            base->Save();
        }
        attackPotionCooling = false;
    }
    // The lock starts closed with no time left, so the first frame with a positive delta opens it.
    if (!sharedLockOpen) {
        sharedLockLeft -= Time::deltaTime();
        if (sharedLockLeft < 0.0f) {
            // Refilled on opening, so trySkill() only has to close the lock for a full wait to
            // begin.
            sharedLockLeft = kSharedLockSeconds;
            sharedLockOpen = true;
        }
    }
    if (skill1Cooling && coolDown(skill01CdImg, skill01CdTime)) skill1Cooling = false;
    if (skill2Cooling && coolDown(skill02CdImg, skill02CdTime)) skill2Cooling = false;
    if (skill3Cooling && coolDown(skill03CdImg, skill03CdTime)) skill3Cooling = false;
}

void SkillBar::Skill01() {
    trySkill(1);
}
void SkillBar::Skill02() {
    trySkill(2);
}
void SkillBar::Skill03() {
    trySkill(3);
}

// Shared body of the three skill buttons. The skill number must be 1 to 3, because it indexes the
// tables below without a range check.
void SkillBar::trySkill(int skill) {
    bool* cooling[3] = {&skill1Cooling, &skill2Cooling, &skill3Cooling};
    bool* request[3] = {&skill1Requested, &skill2Requested, &skill3Requested};
    bool* shake[3] = {&skill1Shake, &skill2Shake, &skill3Shake};
    const Ref<Image>* images[3] = {&skill01CdImg, &skill02CdImg, &skill03CdImg};
    const int needed[3] = {0, kSkill2Level, kSkill3Level};
    int i = skill - 1;
    Player* player = Player::instance.get();
    // The refusals come before any write, so a press that is turned down costs no cool-down and
    // leaves the shared lock open.
    if (*cooling[i] || !sharedLockOpen || !player || !player->skillsAllowed) return;
    if (upgradeLevel < needed[i]) return;
    // A full overlay starts the cool-down; update() empties it from here.
    if (*images[i]) (*images[i])->fillAmount = 1.0f;
    *request[i] = true;
    *cooling[i] = true;
    *shake[i] = true;
    // Closes the lock for the other skills too, even those whose own cool-down is over.
    sharedLockOpen = false;
}

void SkillBar::HealthSkill() {
    SaveState* base = SaveState::instance.get();
    Player* player = Player::instance.get();
    if (healthPotionCooling || !base || !player) return;
    // At full health the potion is refused and not spent: with playerHealth 1100 and curHealth
    // 1100 the test fails, with 1099 it passes.
    if (!(base->playerHealth > player->curHealth) || base->potHp < 1) return;
    play(pHealtClip);
    base->potHp -= 1;
    base->Save();
    if (healthCdImg) healthCdImg->fillAmount = 1.0f;
    healthPotionCooling = true;
    // Only a request; this class does not change curHealth itself.
    player->healthPotionRequested = true;
}

// Health plays no part here, unlike in HealthSkill(): one potion left and a finished cool-down are
// enough.
void SkillBar::AtkSkill() {
    SaveState* base = SaveState::instance.get();
    Player* player = Player::instance.get();
    if (attackPotionCooling || !base || base->potAtk < 1) return;
    play(pAttakClip);
    base->potAtk -= 1;
    base->Save();
    if (atkCdImg) atkCdImg->fillAmount = 1.0f;
    attackPotionCooling = true;
    if (player) player->attackPotionRequested = true;
}

void SkillBar::play(const std::string& clip) {
    if (!audio || clip.empty()) return;
    SaveState* base = SaveState::instance.get();
    // Volume follows the saved effect level, or is full when there is no SaveState.
    audio->playOneShot(clip, base ? base->gameEffect : 1.0f);
}

void SkillBar::describe(ComponentRegistry& r) {
    r.add<SkillBar>("SkillBar")
        .field("healthCdTime", &SkillBar::healthCdTime)
        .field("atkCdTime", &SkillBar::atkCdTime)
        .field("healthCdImg", &SkillBar::healthCdImg)
        .field("atkCdImg", &SkillBar::atkCdImg)
        .field("showTextHealthCount", &SkillBar::showTextHealthCount)
        .field("showTextAtkCount", &SkillBar::showTextAtkCount)
        .field("skill01CdTime", &SkillBar::skill01CdTime)
        .field("skill02CdTime", &SkillBar::skill02CdTime)
        .field("skill03CdTime", &SkillBar::skill03CdTime)
        .field("skill01CdImg", &SkillBar::skill01CdImg)
        .field("skill02CdImg", &SkillBar::skill02CdImg)
        .field("skill03CdImg", &SkillBar::skill03CdImg)
        .field("pHealtClip", &SkillBar::pHealtClip)
        .field("pAttakClip", &SkillBar::pAttakClip)
        .method("Skill01", &SkillBar::Skill01)
        .method("Skill02", &SkillBar::Skill02)
        .method("Skill03", &SkillBar::Skill03)
        .method("HealthSkill", &SkillBar::HealthSkill)
        .method("AtkSkill", &SkillBar::AtkSkill);
}

}  // namespace eb
