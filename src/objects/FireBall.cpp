/*
 * Keeps a sound in step with the level's pause and turns touches into a burst and a removal. The
 * start sets the clip and raises a flag; the update plays the sound on that flag while the level
 * runs, and raises it again during a pause.
 */
#include "objects/FireBall.h"

#include "game/RunHooks.h"
#include "game/Tags.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "run/LevelHud.h"
#include "state/SaveState.h"

namespace eb {

void FireBall::start() {
    audio = getComponent<AudioSource>();
    if (audio) audio->clip = fireClip;
    soundMustStart = true;
}

void FireBall::update() {
    if (!audio) return;
    if (RunHooks::isLevelPaused()) {
        audio->stop();
        soundMustStart = true;
    } else if (soundMustStart) {
        audio->play();
        // Set at each start of the sound, so an effect volume changed during a pause takes hold
        // when the level goes on.
        if (SaveState::instance) audio->setVolume(SaveState::instance->gameEffect);
        soundMustStart = false;
    }
}

void FireBall::onTriggerEnter(BoxCollider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == tags::kGround) {
        burst();
        destroy(gameObject());
    } else if (tag == tags::kPlayer) {
        burst();
        destroy(gameObject(), kPlayerRemoveDelay);
    }
}

void FireBall::burst() {
    if (burstEffect) instantiate(*burstEffect, transform().position(), transform().rotation());
}

void FireBall::describe(ComponentRegistry& r) {
    r.add<FireBall>("FireBall")
        .field("burstEffect", &FireBall::burstEffect)
        .field("fireClip", &FireBall::fireClip);
}

}  // namespace eb
