/*
 * Weighs the warrior's keys at each touch and either shows the notice or opens the door. The count
 * comes through WarriorLink, which gives 0 while no warrior is registered, so the door then stays
 * shut. Sound, barrier and wings are each optional, and the opening carries on without them.
 */
#include "objects/FinishDoor.h"

#include "game/Tags.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "player/Player.h"
#include "state/SaveState.h"

namespace eb {

void FinishDoor::start() {
    // Hidden here so that it first shows after a touch with too few keys, however the content left
    // it.
    if (keyError) keyError->setActive(false);
}

void FinishDoor::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag != tags::kPlayer) return;
    if (WarriorLink::keyCount() < kKeysNeeded) {
        if (keyError) keyError->setActive(true);
        return;
    }
    if (auto* audio = getComponent<AudioSource>(); audio && !stoneClip.empty()) {
        // Without a save state the clip plays at full volume.
        SaveState* base = SaveState::instance.get();
        audio->playOneShot(stoneClip, base ? base->gameEffect : 1.0f);
    }
    // The barrier goes at once, so the way is free before the wings finish moving.
    if (colliderBlock) colliderBlock->setActive(false);
    for (const ObjRef& wing : {finishDoorObject_01, finishDoorObject_02})
        if (wing)
            if (auto* anim = wing->getComponent<Animator>()) anim->setBool("OpenTrue", true);
    // The audio source sits on this object, so the delay keeps it in place while the clip starts.
    destroy(gameObject(), kRemoveDelay);
}

// Only the warrior's body leaving hides the notice: its strike and skill boxes come and go
// inside the trigger while it stands at the door.
void FinishDoor::onTriggerExit(BoxCollider2D& other) {
    if (other.gameObject().tag == tags::kPlayer && keyError) keyError->setActive(false);
}

void FinishDoor::describe(ComponentRegistry& r) {
    r.add<FinishDoor>("FinishDoor")
        .field("finishDoorObject_01", &FinishDoor::finishDoorObject_01)
        .field("finishDoorObject_02", &FinishDoor::finishDoorObject_02)
        .field("colliderBlock", &FinishDoor::colliderBlock)
        .field("keyError", &FinishDoor::keyError)
        .field("stoneClip", &FinishDoor::stoneClip);
}

}  // namespace eb
