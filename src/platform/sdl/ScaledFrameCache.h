#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/sdl/SpriteTexture.h"

namespace eb {

// Frames made ready at the exact pixel size, mirroring and colour they are drawn with, so the
// software renderer copies them pixel for pixel instead of stretching and tinting every frame
// (its scaled and colour-modulated copies are several times slower than a plain one). A
// nine-sliced frame is baked whole at its box's size. The size is part of what a texture is
// kept under, so a zoom or a resized window simply makes new ones; textures not asked for in
// `kKeepFrames` frames are dropped, and once they hold more than `kBudgetPixels` every one not
// drawn in the frame just ended goes too (a sprite whose scale changes every frame would
// otherwise leave a trail of copies).
class ScaledFrameCache {
public:
    static constexpr std::uint64_t kKeepFrames = 30;
    static constexpr int kMaxPixels = 1 << 20;  // larger copies are stretched by the renderer
    static constexpr std::int64_t kBudgetPixels = 4 << 20;

    static constexpr int kPicturePixels = 64 * 64;  // copies this large also get a picture

    // With `pictures`, every copy of kPicturePixels or more is also kept as a picture for a
    // software renderer's own surface (SoftwareTarget): run-length encoded, it is copied in a
    // fraction of the time the renderer's blended copy takes.
    explicit ScaledFrameCache(SDL_Renderer* renderer, bool pictures = false)
        : renderer_(renderer), pictures_(pictures) {}
    ~ScaledFrameCache();
    ScaledFrameCache(const ScaledFrameCache&) = delete;
    ScaledFrameCache& operator=(const ScaledFrameCache&) = delete;

    // The part `src` of the sheet's atlas at `width` x `height` pixels, mirrored left to right
    // when asked and multiplied by `tint`; nine-sliced with `borderScale` screen pixels per
    // sprite pixel when that is above 0 and the sheet has borders. nullptr when the size is
    // empty or too large, or the sheet has no pixels.
    SDL_Texture* get(const SpriteTexture& sheet, const SDL_Rect& src, int width, int height,
                     bool mirror, Color tint, float borderScale = 0.0f);
    // The picture of the copy that get() returned last, or nullptr.
    SDL_Surface* lastPicture() const { return lastPicture_; }
    void endFrame();
    std::size_t size() const { return entries_.size(); }
    std::int64_t pixels() const { return pixels_; }  // held in all copies

private:
    struct Key {
        const SpriteTexture* sheet;
        int sx, sy, sw, sh;
        int width, height;
        std::uint32_t tint;  // RGBA, 8 bits each
        int border;          // borderScale in 1/256 pixels, -1 for a plain stretch
        bool mirror;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* picture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    Entry make(const Key& k, float borderScale) const;

    SDL_Renderer* renderer_;
    bool pictures_;
    SDL_Surface* lastPicture_ = nullptr;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::int64_t pixels_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace eb
