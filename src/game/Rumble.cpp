/*
 * Looks up an event's strength and length in the current control scheme and passes them to the
 * engine's input.
 */
#include "game/Rumble.h"

#include "platform/ControlScheme.h"
#include "platform/Engine.h"

namespace eb {

void rumbleFor(const std::string& what) {
    if (!Engine::exists()) return;
    const auto& rumbles = ControlScheme::current().rumbles;
    auto it = rumbles.find(what);
    if (it == rumbles.end()) return;
    Engine::current().input().rumble(it->second.strength, it->second.seconds);
}

}  // namespace eb
