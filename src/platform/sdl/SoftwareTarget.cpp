#include "platform/sdl/SoftwareTarget.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/Blit.h"

namespace eb {

namespace {

// SDL's own blend arithmetic for fills: a product of two bytes divided by 255, cut down.
constexpr unsigned mul(unsigned a, unsigned b) {
    return a * b / 255u;
}

// The same in 16-bit steps the compiler turns into vector instructions: for any product x of
// two bytes, (x + 1 + (x >> 8)) >> 8 is x / 255 cut down.
inline std::uint8_t mul16(std::uint16_t a, std::uint8_t b) {
    const std::uint16_t x = std::uint16_t(a * b);
    return std::uint8_t(std::uint16_t(x + 1 + (x >> 8)) >> 8);
}

int byteOf(Uint32 mask) {
    for (int b = 0; b < 4; ++b)
        if (mask == (Uint32(0xFF) << (8 * b))) return b;
    return -1;
}

}  // namespace

SDL_Surface* SoftwareTarget::flushed() {
    if (!source_) return nullptr;
    SDL_RenderFlush(renderer_);
    return source_();
}

bool SoftwareTarget::fill(const SDL_Rect& area, Color color) {
    SDL_Surface* s = flushed();
    if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    const SDL_PixelFormat& f = *s->format;
    const int r = byteOf(f.Rmask), g = byteOf(f.Gmask), b = byteOf(f.Bmask);
    if (r < 0 || g < 0 || b < 0) return false;
    SDL_Rect box;
    const SDL_Rect screen{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&area, &screen, &box)) return true;

    const unsigned a = blit::channel(color.a), keep = 255u - a;
    // What the colour adds to each byte of a pixel; the fourth byte (alpha or unused) is blended
    // as SDL blends alpha.
    std::uint8_t add[4] = {std::uint8_t(a), std::uint8_t(a), std::uint8_t(a), std::uint8_t(a)};
    add[r] = std::uint8_t(mul(blit::channel(color.r), a));
    add[g] = std::uint8_t(mul(blit::channel(color.g), a));
    add[b] = std::uint8_t(mul(blit::channel(color.b), a));
    // One row of what the colour adds, so that the loop below is two plain streams of bytes.
    const std::size_t bytes = std::size_t(box.w) * 4;
    std::vector<std::uint8_t> addRow(bytes);
    for (std::size_t i = 0; i < bytes; ++i) addRow[i] = add[i & 3];
    const std::uint16_t k = std::uint16_t(keep);
    for (int y = box.y; y < box.y + box.h; ++y) {
        std::uint8_t* __restrict p = static_cast<std::uint8_t*>(s->pixels) +
                                     std::size_t(y) * s->pitch + std::size_t(box.x) * 4;
        const std::uint8_t* __restrict plus = addRow.data();
        for (std::size_t i = 0; i < bytes; ++i) p[i] = std::uint8_t(mul16(k, p[i]) + plus[i]);
    }
    return true;
}

bool SoftwareTarget::copy(SDL_Surface* picture, SDL_Point at) {
    SDL_Surface* s = flushed();
    if (!s || !picture) return false;
    SDL_Rect dst{at.x, at.y, picture->w, picture->h};
    SDL_BlitSurface(picture, nullptr, s, &dst);
    return true;
}

SDL_Surface* SoftwareTarget::picture(int w, int h, const std::uint8_t* rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        spdlog::error("cannot make a {}x{} picture: {}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, SDL_PIXELFORMAT_ARGB8888,
                      s->pixels, s->pitch);
    bool opaque = true;
    for (std::size_t i = 3; i < std::size_t(w) * h * 4 && opaque; i += 4) opaque = rgba[i] == 255;
    if (opaque) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    } else {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(s, 1);
    }
    return s;
}

}  // namespace eb
