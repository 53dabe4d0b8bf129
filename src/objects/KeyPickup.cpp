/*
 * Answers the warrior's first touch with a sound, an effect and a routine that hides the key at
 * once and removes it later; a flag closes the key to further touches.
 */
#include "objects/KeyPickup.h"

#include "game/Tags.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Render.h"
#include "state/SaveState.h"

namespace eb {

void KeyPickup::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag != tags::kPlayer || !collectable) return;
    if (auto* audio = getComponent<AudioSource>(); audio && !keyClip.empty()) {
        // With no save state to ask, the sound plays at volume 1.
        SaveState* base = SaveState::instance.get();
        audio->playOneShot(keyClip, base ? base->gameEffect : 1.0f);
    }
    if (keyExp) instantiate(*keyExp, transform().position(), transform().rotation());
    startRoutine(vanish());
    collectable = false;
}

Routine KeyPickup::vanish() {
    if (keyParticle) keyParticle->setActive(false);
    // Only the drawing stops. The object stays for the wait, and touches in that time are turned
    // away by the cleared collectable flag.
    if (auto* renderer = getComponent<SpriteRenderer>()) renderer->setEnabled(false);
    co_await wait(kRemoveDelay);
    destroy(gameObject());
}

void KeyPickup::describe(ComponentRegistry& r) {
    r.add<KeyPickup>("KeyPickup")
        .field("keyParticle", &KeyPickup::keyParticle)
        .field("keyExp", &KeyPickup::keyExp)
        .field("keyClip", &KeyPickup::keyClip);
}

}  // namespace eb
