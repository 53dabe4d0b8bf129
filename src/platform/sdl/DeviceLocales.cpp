/*
 * Copies the locale array SDL allocates into strings, joining language and country with a hyphen
 * where there is a country, then frees the array.
 */
#include "platform/sdl/DeviceLocales.h"

#include <SDL.h>

namespace eb {

std::vector<std::string> devicePreferredLocales() {
    std::vector<std::string> locales;
    SDL_Locale* list = SDL_GetPreferredLocales();
    for (const SDL_Locale* l = list; l && l->language; ++l)
        locales.push_back(l->country ? std::string(l->language) + "-" + l->country
                                     : std::string(l->language));
    SDL_free(list);
    return locales;
}

}  // namespace eb
