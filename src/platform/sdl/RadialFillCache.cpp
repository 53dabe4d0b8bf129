/*
 * Keeps radial fills as textures, keyed by sheet, frame, rounded amount, size and tint. get()
 * builds a missing one with make() and stamps it with the current frame number; endFrame(), called
 * once a frame, advances that number and drops entries left unused too long.
 */
#include "platform/sdl/RadialFillCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/Blit.h"

namespace eb {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr int kMaxSide = 2048;  // pixels; larger fills are not cached
}  // namespace

// Has to run while the renderer still exists, since destroying an SDL renderer frees its textures
// too.
RadialFillCache::~RadialFillCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* RadialFillCache::get(const SpriteTexture& sheet, int frame, float amount, int width,
                                  int height, Color tint) {
    // Rounding lets a slowly changing amount reuse textures: 0.3 becomes step 38 of 128, and
    // anything under 1/256 becomes 0 and gives no texture.
    int step = int(std::lround(std::clamp(amount, 0.0f, 1.0f) * kSteps));
    if (step == 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    if (sheet.pixels.empty()) return nullptr;
    const std::uint32_t rgba =
        std::uint32_t(blit::channel(tint.r)) << 24 | std::uint32_t(blit::channel(tint.g)) << 16 |
        std::uint32_t(blit::channel(tint.b)) << 8 | std::uint32_t(blit::channel(tint.a));
    // The sheet counts by address, so it must stay in place while its entries live.
    Key key{&sheet, frame, step, width, height, rgba};
    auto it = entries_.find(key);
    if (it == entries_.end())
        it = entries_.emplace(key, Entry{make(sheet, frame, step, width, height, rgba)}).first;
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* RadialFillCache::make(const SpriteTexture& sheet, int frame, int step, int width,
                                   int height, std::uint32_t tint) {
    // The tint is multiplied in here, as the renderer would, so the copy needs none.
    const unsigned m[4] = {tint >> 24, (tint >> 16) & 255, (tint >> 8) & 255, tint & 255};
    SDL_Rect src = sheet.frameRect(frame);
    float sweep = kTwoPi * float(step) / float(kSteps);
    std::vector<std::uint8_t> out(std::size_t(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        float v = (y + 0.5f) / float(height);
        for (int x = 0; x < width; ++x) {
            float u = (x + 0.5f) / float(width);
            // Measured from each pixel's centre. A pixel straight right of the middle gives a
            // quarter turn; the left half comes out negative and is moved up by a full turn, so
            // straight left is three quarters.
            float a = std::atan2(u - 0.5f, 0.5f - v);  // clockwise from the top
            if (a < 0) a += kTwoPi;
            // Pixels beyond the sweep keep the buffer's zeros and stay transparent.
            if (a > sweep) continue;
            int sx = src.x + std::min(src.w - 1, int(u * src.w));
            int sy = src.y + std::min(src.h - 1, int(v * src.h));
            const std::uint8_t* p = &sheet.pixels[(std::size_t(sy) * sheet.frameWidth + sx) * 4];
            std::uint8_t* o = &out[(std::size_t(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c) o[c] = std::uint8_t(p[c] * m[c] / 255);
        }
    }
    return blit::texture(renderer_, width, height, out.data());
}

void RadialFillCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 survives until the counter reaches 131.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eb
