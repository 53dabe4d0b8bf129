/*
 * Keeps a window in step with a flag in the save state, which update checks and Close clears.
 */
#include "economy/RewardNotice.h"

#include "game/MenuActions.h"
#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

void RewardNotice::update() {
    if (SaveState::instance && SaveState::instance->rewardGiveGoldBool) setShown(notice, true);
}

void RewardNotice::Close() {
    setShown(notice, false);
    if (SaveState* base = SaveState::instance.get()) {
        // Hiding the window is not enough: update would show it again while this stays set.
        base->rewardGiveGoldBool = false;
        base->Save();
    }
}

void RewardNotice::describe(ComponentRegistry& r) {
    r.add<RewardNotice>("RewardNotice")
        .field("notice", &RewardNotice::notice)
        .method("Close", &RewardNotice::Close);
}

}  // namespace eb
