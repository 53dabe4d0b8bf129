#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "platform/Math.h"

namespace eb {

// The pixels a software renderer draws into, for the few large steps that SDL's general blitters
// make slow: the dark overlay behind a menu (a blended fill over the whole screen) and the big
// pre-scaled layers (tile blocks, backdrops), which are copied here run-length encoded, so that
// their clear runs cost nothing and their solid runs are plain copies. On an accelerated
// renderer there is no such surface (the graphics device does this work for nothing) and the
// drawers keep to the renderer.
class SoftwareTarget {
public:
    using Source = std::function<SDL_Surface*()>;

    SoftwareTarget(SDL_Renderer* renderer, Source source = {})
        : renderer_(renderer), source_(std::move(source)) {}

    bool available() const { return bool(source_); }

    // A solid colour blended over `area` (clipped to the screen), exactly as the renderer's own
    // blended fill would do it; false (nothing drawn) without a surface of 32-bit pixels.
    bool fill(const SDL_Rect& area, Color color);
    // Copies a surface (with its own blend mode) with its top left corner at `at`; false
    // (nothing drawn) without a surface.
    bool copy(SDL_Surface* picture, SDL_Point at);

    // A surface of RGBA bytes (rows from the top) to copy here: run-length encoded when it has
    // see-through pixels, copied plainly when it has none. nullptr (logged) when it cannot be made.
    static SDL_Surface* picture(int w, int h, const std::uint8_t* rgba);

private:
    // The surface with every draw queued so far done, or nullptr.
    SDL_Surface* flushed();

    SDL_Renderer* renderer_;
    Source source_;
};

}  // namespace eb
