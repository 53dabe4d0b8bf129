#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "platform/Math.h"
#include "platform/sdl/SpriteTexture.h"

namespace eb {

// Radially filled images (the skill cool-downs) as ready textures: the part of a frame swept
// clockwise from the top up to the fill amount, made once per size and fill step and then
// copied whole, which the software renderer does far faster than drawing a triangle fan.
// Textures not used for a while are dropped.
class RadialFillCache {
public:
    static constexpr int kSteps = 128;  // fill amounts are rounded to 1/kSteps

    explicit RadialFillCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RadialFillCache();
    RadialFillCache(const RadialFillCache&) = delete;
    RadialFillCache& operator=(const RadialFillCache&) = delete;

    // A `width` x `height` texture of the frame filled to `amount` (0..1) and multiplied by
    // `tint`; nullptr when empty.
    SDL_Texture* get(const SpriteTexture& sheet, int frame, float amount, int width, int height,
                     Color tint = {});
    void endFrame();

private:
    static constexpr std::uint64_t kKeepFrames = 120;
    using Key = std::tuple<const SpriteTexture*, int, int, int, int, std::uint32_t>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* make(const SpriteTexture& sheet, int frame, int step, int width, int height,
                      std::uint32_t tint);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace eb
