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

RadialFillCache::~RadialFillCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* RadialFillCache::get(const SpriteTexture& sheet, int frame, float amount, int width,
                                  int height) {
    int step = int(std::lround(std::clamp(amount, 0.0f, 1.0f) * kSteps));
    if (step == 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    if (sheet.pixels.empty()) return nullptr;
    Key key{&sheet, frame, step, width, height};
    auto it = entries_.find(key);
    if (it == entries_.end())
        it = entries_.emplace(key, Entry{make(sheet, frame, step, width, height)}).first;
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* RadialFillCache::make(const SpriteTexture& sheet, int frame, int step, int width,
                                   int height) {
    SDL_Rect src = sheet.frameRect(frame);
    float sweep = kTwoPi * float(step) / float(kSteps);
    std::vector<std::uint8_t> out(std::size_t(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        float v = (y + 0.5f) / float(height);
        for (int x = 0; x < width; ++x) {
            float u = (x + 0.5f) / float(width);
            float a = std::atan2(u - 0.5f, 0.5f - v);  // clockwise from the top
            if (a < 0) a += kTwoPi;
            if (a > sweep) continue;
            int sx = src.x + std::min(src.w - 1, int(u * src.w));
            int sy = src.y + std::min(src.h - 1, int(v * src.h));
            const std::uint8_t* p = &sheet.pixels[(std::size_t(sy) * sheet.frameWidth + sx) * 4];
            std::copy(p, p + 4, &out[(std::size_t(y) * width + x) * 4]);
        }
    }
    return blit::texture(renderer_, width, height, out.data());
}

void RadialFillCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eb
