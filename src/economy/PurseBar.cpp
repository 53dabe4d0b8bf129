#include "economy/PurseBar.h"

#include <string>

#include "state/SaveState.h"

namespace eb {

namespace {
void show(const Ref<Label>& label, int count) {
    if (Label* l = label.get()) l->text = std::to_string(count);
}
}  // namespace

void PurseBar::update() {
    const SaveState* base = SaveState::instance.get();
    if (!base) return;
    show(gold, base->inGameGold);
    show(redStones, base->itemRedStone);
    show(petEggs, base->itemPetEgg);
    show(keys, base->itemKey);
    show(stamina, base->itemStamina);
}

}  // namespace eb
