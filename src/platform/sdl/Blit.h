#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "platform/Math.h"
#include "platform/sdl/SpriteTexture.h"

// The drawing steps every drawer shares: tinted copies, nine-sliced panels, solid boxes and
// partly filled images. Rectangles are in screen pixels, origin top left.
namespace eb::blit {

Uint8 channel(float c);
// A blending texture from RGBA bytes (rows from the top), stored as ARGB8888, the format
// the software renderer copies fastest; nullptr (logged) when it cannot be made.
SDL_Texture* texture(SDL_Renderer* r, int w, int h, const std::uint8_t* rgba);
void tint(SDL_Texture* t, Color c);

// A solid box, blended over what is there.
void fillRect(SDL_Renderer* r, const SDL_FRect& dst, Color c);
// One frame stretched over `dst`; nine-sliced when the sheet has borders (`borderScale`
// screen pixels per sprite pixel).
void frame(SDL_Renderer* r, const SpriteTexture& s, int frameIndex, const SDL_FRect& dst,
           float borderScale, Color c);
// Part of a frame: `amount` (0..1) of it, cut "horizontal" from the left or "vertical" from
// the bottom (radial fills come from the RadialFillCache).
void filled(SDL_Renderer* r, const SpriteTexture& s, int frameIndex, const SDL_FRect& dst,
            float amount, std::string_view method, Color c);
// The part of `src` and of `dst` such a fill shows; false when it shows nothing (or the method
// is neither of those two).
bool filledPart(const SDL_Rect& src, const SDL_FRect& dst, float amount, std::string_view method,
                SDL_Rect& partSrc, SDL_FRect& partDst);

}  // namespace eb::blit
