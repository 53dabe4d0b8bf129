/*
 * Copies five counts from the save state into labels on each update, so a trade or reward made
 * elsewhere shows up without telling this class. Labels that refer to nothing are skipped.
 */
#include "economy/PurseBar.h"

#include <string>

#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

namespace {
void show(const Ref<Label>& label, int count) {
    if (Label* l = label.get()) l->text = std::to_string(count);
}
}  // namespace

void PurseBar::update() {
    const SaveState* base = SaveState::instance.get();
    // With no save state the labels keep their last text.
    if (!base) return;
    show(gold, base->inGameGold);
    show(redStones, base->itemRedStone);
    show(petEggs, base->itemPetEgg);
    show(keys, base->itemKey);
    show(stamina, base->itemStamina);
}

void PurseBar::describe(ComponentRegistry& r) {
    r.add<PurseBar>("PurseBar")
        .field("gold", &PurseBar::gold)
        .field("redStones", &PurseBar::redStones)
        .field("petEggs", &PurseBar::petEggs)
        .field("keys", &PurseBar::keys)
        .field("stamina", &PurseBar::stamina);
}

}  // namespace eb
