#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

// One sprite sheet as the renderer holds it: all frames stacked top to bottom in one texture,
// with the sheet's pivot, scale, nine-slice borders and clips. A sheet that failed to load is
// a magenta box (`fallback`), so a missing picture is seen rather than crashing the game.
struct SpriteTexture {
    struct Clip {
        std::string name;
        std::vector<int> frames;  // frame indices, one per tick
        float fps = 8.0f;         // ticks per second
        bool loop = true;
    };

    SDL_Texture* atlas = nullptr;      // owned by the TextureCache
    SDL_Texture* mirrored = nullptr;   // the atlas flipped left to right, for negative scales
    std::vector<std::uint8_t> pixels;  // the atlas in memory: RGBA rows from the top
    int frameWidth = 0;                // pixels
    int frameHeight = 0;               // pixels
    float pivotX = 0.0f;               // pixels from the left
    float pivotY = 0.0f;               // pixels from the top
    float pixelsPerUnit = 16.0f;
    std::array<int, 4> border{};  // left, top, right, bottom (pixels)
    std::vector<std::string> frameNames;
    std::vector<Clip> clips;
    bool fallback = false;

    SDL_Rect frameRect(int index) const;
    // The frame of that name, or 0 (findFrame: -1).
    int frameIndex(std::string_view name) const;
    int findFrame(std::string_view name) const;
    const Clip* clip(std::string_view name) const;
    // The frame a clip shows after `seconds` in its state.
    int clipFrame(const Clip& c, float seconds) const;
    bool hasBorder() const { return border[0] || border[1] || border[2] || border[3]; }
};

}  // namespace eb
