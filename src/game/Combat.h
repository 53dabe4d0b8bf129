#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

// Facing is the sign of an object's horizontal scale: 1 right, -1 left.
float facingOf(const GameObject& object);
// Turns the object to `direction` (its sign) keeping the size of its scale.
void face(GameObject& object, float direction);

// A strike's hit box: hidden now, shown after `delay` seconds for `duration` seconds of game
// time, then hidden again. Start it from the striking component:
//   startRoutine(ShowHitBox(_aHitCollider, 0.25, 0.1));
// A box shown inside a physics step takes part in that step's contacts, so even a window of
// 0.01 s hits whatever it overlaps.
Routine ShowHitBox(ObjRef box, double delay, double duration);

}  // namespace eb
