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
// for the camera); one shared lock of kSharedLockSeconds follows every skill. Skills 2 and 3 open
// at the warrior upgrade levels kSkill2Level and kSkill3Level.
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
    int upgradeLevel = 0;         // the warrior's upgrade level when the scene started
    float sharedLockLeft = 0.0f;  // seconds left on the shared lock
    bool sharedLockOpen = false;  // the shared lock is open
    bool healthPotionCooling = false, attackPotionCooling = false;
    bool skill1Cooling = false, skill2Cooling = false, skill3Cooling = false;
    // Taken up and lowered by the warrior's next physics step.
    bool skill1Requested = false, skill2Requested = false, skill3Requested = false;
    // Taken up and lowered by the camera, which shakes.
    bool skill1Shake = false, skill2Shake = false, skill3Shake = false;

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
    void trySkill(int skill);
    // Lowers a cool-down overlay by this frame; true when it has run out.
    static bool coolDown(const Ref<Image>& img, float seconds);
    void play(const std::string& clip);

    AudioSource* audio = nullptr;
};

}  // namespace eb
