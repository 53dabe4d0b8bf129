#pragma once

#include <string>

#include "platform/Object.h"

namespace eb {

class AudioSource;
class ComponentRegistry;

// A fire cannon's fire ball. It roars from its first unpaused frame, falls silent while the
// level is paused and roars again after. Ground makes it burst and vanish at once; the warrior
// makes it burst at once and vanish a tenth of a second later (ground met in that tenth
// bursts it again). Its tag "Obstacle" does the hurting.
class FireBall : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kPlayerRemoveDelay = 0.1;  // seconds

    ObjRef burstEffect;    // burst effect template
    std::string fireClip;  // fire sound

    void start() override;
    void update() override;
    void onTriggerEnter(BoxCollider2D& other) override;

private:
    void burst();

    AudioSource* audio = nullptr;
    bool soundMustStart = false;  // the sound must be (re)started
};

}  // namespace eb
