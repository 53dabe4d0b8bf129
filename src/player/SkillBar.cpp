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
    if (!instance) instance = gameObject().getComponentRef<SkillBar>();
}

void SkillBar::start() {
    if (!instance) instance = gameObject().getComponentRef<SkillBar>();
    if (SaveState* base = SaveState::instance.get()) playerLvlNumber = base->playerUpLevel;
    audio = getComponent<AudioSource>();
    Input& in = Engine::current().input();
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

bool SkillBar::coolDown(const Ref<Image>& img, float seconds) {
    if (!img) return true;
    img->fillAmount -= Time::deltaTime() / seconds;
    return img->fillAmount <= 0.0f;
}

void SkillBar::update() {
    SaveState* base = SaveState::instance.get();
    if (base && showTextHealthCount) showTextHealthCount->text = std::to_string(base->potHp);
    if (healthSkillBool && coolDown(healthCdImg, healthCdTime)) healthSkillBool = false;
    if (base && showTextAtkCount) showTextAtkCount->text = std::to_string(base->potAtk);
    // The attack bonus lasts exactly as long as the attack potion's cool-down.
    if (atkSkillBool && coolDown(atkCdImg, atkCdTime)) {
        if (base) {
            base->atkSkillTemp = 0.0f;
            base->Save();
        }
        atkSkillBool = false;
    }
    if (!skillCollDownBool) {
        skillCooldownTimer -= Time::deltaTime();
        if (skillCooldownTimer < 0.0f) {
            skillCooldownTimer = kSharedLockSeconds;
            skillCollDownBool = true;
        }
    }
    if (skill01Bool && coolDown(skill01CdImg, skill01CdTime)) skill01Bool = false;
    if (skill02Bool && coolDown(skill02CdImg, skill02CdTime)) skill02Bool = false;
    if (skill03Bool && coolDown(skill03CdImg, skill03CdTime)) skill03Bool = false;
}

void SkillBar::Skill01() {
    TrySkill(1);
}
void SkillBar::Skill02() {
    TrySkill(2);
}
void SkillBar::Skill03() {
    TrySkill(3);
}

void SkillBar::TrySkill(int skill) {
    bool* cooling[3] = {&skill01Bool, &skill02Bool, &skill03Bool};
    bool* request[3] = {&preesBtnSkill01, &preesBtnSkill02, &preesBtnSkill03};
    bool* shake[3] = {&preesBtnShakeSkill01, &preesBtnShakeSkill02, &preesBtnShakeSkill03};
    const Ref<Image>* images[3] = {&skill01CdImg, &skill02CdImg, &skill03CdImg};
    const int needed[3] = {0, kSkill2Level, kSkill3Level};
    int i = skill - 1;
    Player* player = Player::instance.get();
    if (*cooling[i] || !skillCollDownBool || !player || !player->skillsAllowed) return;
    if (playerLvlNumber < needed[i]) return;
    if (*images[i]) (*images[i])->fillAmount = 1.0f;
    *request[i] = true;
    *cooling[i] = true;
    *shake[i] = true;
    skillCollDownBool = false;
}

void SkillBar::HealthSkill() {
    SaveState* base = SaveState::instance.get();
    Player* player = Player::instance.get();
    if (healthSkillBool || !base || !player) return;
    if (!(base->playerHealth > player->curHealth) || base->potHp < 1) return;
    play(pHealtClip);
    base->potHp -= 1;
    base->Save();
    if (healthCdImg) healthCdImg->fillAmount = 1.0f;
    healthSkillBool = true;
    player->healthPotionRequested = true;
}

void SkillBar::AtkSkill() {
    SaveState* base = SaveState::instance.get();
    Player* player = Player::instance.get();
    if (atkSkillBool || !base || base->potAtk < 1) return;
    play(pAttakClip);
    base->potAtk -= 1;
    base->Save();
    if (atkCdImg) atkCdImg->fillAmount = 1.0f;
    atkSkillBool = true;
    if (player) player->attackPotionRequested = true;
}

void SkillBar::play(const std::string& clip) {
    if (!audio || clip.empty()) return;
    SaveState* base = SaveState::instance.get();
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
