/*
 * Plays a sound while the level is unpaused and bursts on ground or warrior. start and each paused
 * frame raise clipStatus; the next unpaused update plays the clip and lowers it.
 */
#include "objects/Obs_FForward.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "run/GPMenu.h"
#include "state/Base.h"

namespace eb {

void Obs_FForward::start() {
    audio = getComponent<AudioSource>();
    if (audio) audio->clip = fireClip;
    clipStatus = true;
}

void Obs_FForward::update() {
    if (!audio) return;
    // With no GPMenu instance the level counts as running.
    if (GPMenu::instance && GPMenu::instance->pauseStatus) {
        audio->stop();
        clipStatus = true;
    } else if (clipStatus) {
        audio->play();
        // Taken only when the sound starts, so a new volume applies from the next restart.
        if (Base::instance) audio->setVolume(Base::instance->gameEffect);
        clipStatus = false;
    }
}

void Obs_FForward::onTriggerEnter(BoxCollider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "Ground") {
        Burst();
        destroy(gameObject());
    } else if (tag == "Player") {
        Burst();
        destroy(gameObject(), kPlayerRemoveDelay);
    }
}

void Obs_FForward::Burst() {
    if (ObsFireExp) instantiate(*ObsFireExp, transform().position(), transform().rotation());
}

}  // namespace eb
