#include "platform/sdl/KeyNames.h"

#include <SDL.h>

namespace eb {

// SDL reads key names from a fixed table: no video or keyboard set-up is needed.
bool isKeyName(const std::string& name) {
    return !name.empty() && SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

}  // namespace eb
