#include "platform/sdl/KeyNames.h"

#include <SDL.h>

namespace eb {

// SDL reads key names from a fixed table: no video or keyboard set-up is needed.
bool isKeyName(const std::string& name) {
    return !name.empty() && SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

bool isPadButtonName(const std::string& name) {
    return !name.empty() &&
           SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

}  // namespace eb
