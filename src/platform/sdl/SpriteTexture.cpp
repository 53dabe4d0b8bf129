/*
 * Looks up frames and clips in a loaded sheet by linear search, and turns time in a clip into a
 * frame index.
 */
#include "platform/sdl/SpriteTexture.h"

#include <algorithm>
#include <cmath>

namespace eb {

// An index out of range shows frame 0. With frames 16 high, index 2 starts at y = 32.
SDL_Rect SpriteTexture::frameRect(int index) const {
    if (index < 0 || index >= int(frameNames.size())) index = 0;
    return {0, index * frameHeight, frameWidth, frameHeight};
}

int SpriteTexture::frameIndex(std::string_view name) const {
    return std::max(findFrame(name), 0);
}

int SpriteTexture::findFrame(std::string_view name) const {
    for (std::size_t i = 0; i < frameNames.size(); ++i)
        if (frameNames[i] == name) return int(i);
    return -1;
}

const SpriteTexture::Clip* SpriteTexture::clip(std::string_view name) const {
    for (const Clip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

int SpriteTexture::clipFrame(const Clip& c, float seconds) const {
    if (c.frames.empty()) return 0;
    // At 8 fps, 1.3 seconds is tick 10: four looping frames show entry 2, while a clip that does
    // not loop holds entry 3.
    long tick = long(std::floor(std::max(seconds, 0.0f) * c.fps));
    long n = long(c.frames.size());
    long i = c.loop ? tick % n : std::min(tick, n - 1);
    return c.frames[std::size_t(i)];
}

}  // namespace eb
