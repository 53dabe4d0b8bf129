#pragma once

#include "platform/PlayerSettings.h"

namespace eb {

class Scene;

// Puts the player's placement of the on-screen controls onto a freshly loaded scene: each
// named control moves, grows or shrinks, and fades with its children.
void applyTouchLayout(const PlayerSettings& settings, Scene& scene);

}  // namespace eb
