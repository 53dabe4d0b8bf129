#pragma once

#include <string>

#include "platform/Object.h"

namespace eb {

class AudioSource;
class ComponentRegistry;
class Image;
class Label;

// The skill bar of the run's interface: three skill buttons and two potion buttons with their
// cool-down overlays and potion counts. A button that may be used starts its cool-down and
// raises a request that the warrior takes up in its next physics step (and a shake request
// for the camera); one shared one-second lock follows every skill. Skills 2 and 3 open at the
// warrior upgrade levels kSkill2Level and kSkill3Level.
class SkillBar : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<SkillBar> instance;

    static constexpr float kSharedLockSeconds = 1.0f;  // between any two skills

    // content
    float healthCdTime = 1.0f, atkCdTime = 1.0f;  // potion cool-downs, seconds
    Ref<Image> healthCdImg, atkCdImg;
    Ref<Label> showTextHealthCount, showTextAtkCount;
    float skill01CdTime = 1.0f, skill02CdTime = 1.0f, skill03CdTime = 1.0f;  // seconds
    Ref<Image> skill01CdImg, skill02CdImg, skill03CdImg;
    std::string pHealtClip, pAttakClip;

    // run-time state
    int playerLvlNumber = 0;
    float skillCooldownTimer = 0.0f;  // seconds left on the shared lock
    bool skillCollDownBool = false;   // the shared lock is open
    bool healthSkillBool = false, atkSkillBool = false;
    bool skill01Bool = false, skill02Bool = false, skill03Bool = false;
    bool preesBtnSkill01 = false, preesBtnSkill02 = false, preesBtnSkill03 = false;
    bool preesBtnShakeSkill01 = false, preesBtnShakeSkill02 = false, preesBtnShakeSkill03 = false;

    void awake() override;
    void start() override;
    void update() override;

    // Button handlers, also bound to "Skill1".."Skill3", "PotHp" and "PotAtk".
    void Skill01();
    void Skill02();
    void Skill03();
    void HealthSkill();
    void AtkSkill();

private:
    void TrySkill(int skill);
    // Lowers a cool-down overlay by this frame; true when it has run out.
    static bool coolDown(const Ref<Image>& img, float seconds);
    void play(const std::string& clip);

    AudioSource* audio = nullptr;
};

}  // namespace eb
