#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// The warrior's hit receiver, on a trigger child of the warrior. When a contact begins it
// raises the matching flag on the warrior (enemy strike, boss strike, thrown object, trap,
// key, fall-out), which the warrior's next physics step turns into damage, a key or a
// fall-out. Enemy strikes and traps are ignored during revival protection; the fall-out zone
// is kept, so every fall of a run is a fall-out.
class WarriorHitReceiver : public Component {
public:
    static void describe(ComponentRegistry& r);

    void onTriggerEnter(BoxCollider2D& other) override;
    void onTriggerExit(BoxCollider2D& other) override;
};

}  // namespace eb
