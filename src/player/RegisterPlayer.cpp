#include "platform/Registry.h"
#include "player/CameraFollow.h"
#include "player/FinishSlowMotion.h"
#include "player/Pet.h"
#include "player/Player.h"
#include "player/SkillBar.h"
#include "player/WarriorHitReceiver.h"

namespace eb {

// Every component class of this folder.
void registerPlayerComponents(ComponentRegistry& r) {
    describeAll<Player, SkillBar, WarriorHitReceiver, Pet, FinishSlowMotion, CameraFollow>(r);
}

}  // namespace eb
