/*
 * Draws textured and solid rectangles through an SDL renderer, with float colours turned into
 * SDL's 0..255 bytes by one shared conversion. Colour and alpha modulation are state kept on the
 * atlas texture, so each textured draw sets the tint just before it copies. Sheets with borders
 * are cut into nine pieces, others are copied whole, and partial fills first work out matching
 * source and destination pieces.
 */
#include "platform/sdl/Blit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <spdlog/spdlog.h>

namespace eb::blit {

namespace {

SDL_FRect sub(const SDL_FRect& d, float x0, float y0, float x1, float y1) {
    return {d.x + x0, d.y + y0, x1 - x0, y1 - y0};
}

void nineSlice(SDL_Renderer* r, const SpriteTexture& s, const SDL_Rect& src, const SDL_FRect& dst,
               float k) {
    // The order is left, top, right, bottom. The max with 1 in the divisions below covers an axis
    // without borders, which would otherwise divide by zero.
    const int l = s.border[0], t = s.border[1], rt = s.border[2], b = s.border[3];
    // Borders never take more than the box has room for.
    float fit =
        std::min({1.0f, dst.w / std::max(1.0f, (l + rt) * k), dst.h / std::max(1.0f, (t + b) * k)});
    // One factor shrinks both axes, so corners keep their proportions: borders of 16 + 16 at scale
    // 2 need 64 pixels, and a box 32 wide gives a fit of 0.5 and a scale of 1.
    k *= fit;
    const int sx[4] = {0, l, src.w - rt, src.w};
    const int sy[4] = {0, t, src.h - b, src.h};
    // The pieces meet on whole pixels, so none leaves a gap between them.
    const float dx[4] = {0, std::round(l * k), dst.w - std::round(rt * k), dst.w};
    const float dy[4] = {0, std::round(t * k), dst.h - std::round(b * k), dst.h};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            SDL_Rect sr{src.x + sx[i], src.y + sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            SDL_FRect dr = sub(dst, dx[i], dy[j], dx[i + 1], dy[j + 1]);
            // A border of zero leaves an empty piece, and rounding can make the middle negative:
            // two borders of 1.5 in a box 3 wide round to 2 each, leaving -1.
            if (sr.w <= 0 || sr.h <= 0 || dr.w <= 0 || dr.h <= 0) continue;
            SDL_RenderCopyF(r, s.atlas, &sr, &dr);
        }
    }
}

}  // namespace

SDL_Texture* texture(SDL_Renderer* r, int w, int h, const std::uint8_t* rgba) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        spdlog::error("cannot make a {}x{} texture: {}", w, h, SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> argb(std::size_t(w) * h * 4);
    // RGBA32 means bytes in the order R, G, B, A on either endianness, while ARGB8888 is a packed
    // 32-bit value, so SDL has to reorder the bytes.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), w * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

Uint8 channel(float c) {
    // Values outside 0..1 are clamped first, as the cast to a byte would wrap them; 0.5 gives
    // 127.5, which rounds to 128.
    return Uint8(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

void tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(t, channel(c.a));
}

void fillRect(SDL_Renderer* r, const SDL_FRect& dst, Color c) {
    if (c.a <= 0.0f) return;
    SDL_SetRenderDrawColor(r, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    SDL_RenderFillRectF(r, &dst);
}

void frame(SDL_Renderer* r, const SpriteTexture& s, int frameIndex, const SDL_FRect& dst,
           float borderScale, Color c) {
    if (!s.atlas || c.a <= 0.0f) return;
    tint(s.atlas, c);
    SDL_Rect src = s.frameRect(frameIndex);
    if (s.hasBorder())
        nineSlice(r, s, src, dst, borderScale);
    else
        SDL_RenderCopyF(r, s.atlas, &src, &dst);
}

bool filledPart(const SDL_Rect& src, const SDL_FRect& dst, float amount, std::string_view method,
                SDL_Rect& partSrc, SDL_FRect& partDst) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return false;
    if (method == "horizontal") {
        // At least one source column is kept, so a tiny fill still has something to stretch: 10
        // columns at 0.04 round to 0 and become 1, while the destination keeps its exact fraction.
        partSrc = {src.x, src.y, std::max(1, int(std::lround(src.w * amount))), src.h};
        partDst = {dst.x, dst.y, dst.w * amount, dst.h};
        return true;
    }
    if (method == "vertical") {
        int h = std::max(1, int(std::lround(src.h * amount)));
        // Both rectangles keep their bottom edge: 20 rows at 0.25 take the 5 rows from row 15
        // down, drawn from three quarters of the way down the destination.
        partSrc = {src.x, src.y + src.h - h, src.w, h};
        partDst = {dst.x, dst.y + dst.h * (1.0f - amount), dst.w, dst.h * amount};
        return true;
    }
    return false;
}

void filled(SDL_Renderer* r, const SpriteTexture& s, int frameIndex, const SDL_FRect& dst,
            float amount, std::string_view method, Color c) {
    if (!s.atlas || c.a <= 0.0f) return;
    SDL_Rect sr;
    SDL_FRect dr;
    if (!filledPart(s.frameRect(frameIndex), dst, amount, method, sr, dr)) return;
    tint(s.atlas, c);
    SDL_RenderCopyF(r, s.atlas, &sr, &dr);
}

}  // namespace eb::blit
