#pragma once

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The player's purse as the menus show it: gold, red stones, pet eggs, keys and stamina, each
// in its own label beside its icon, read from the save state every frame. It only reads; a
// screen fills the labels it has room for and leaves the others empty.
class PurseBar : public Component {
public:
    static void describe(ComponentRegistry& r);

    Ref<Label> gold;
    Ref<Label> redStones;
    Ref<Label> petEggs;
    Ref<Label> keys;
    Ref<Label> stamina;

    void update() override;
};

}  // namespace eb
