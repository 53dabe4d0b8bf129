/*
 * Turns named sprite sheets into SDL textures on demand and keeps the result, so a name is read
 * from disk once. A lookup that misses checks the name, loads the sheet, stacks its frames into
 * one tall atlas and uploads that twice, as it is and mirrored. When loading fails, a magenta box
 * is stored under the name instead, so the failure is neither retried nor logged again. The
 * renderer must outlive the cache, because SDL frees a renderer's textures with it.
 */
#include "platform/sdl/TextureCache.h"

#include <spdlog/spdlog.h>

#include <cstring>

#include "platform/ContentName.h"
#include "platform/media/MediaError.h"
#include "platform/media/SpriteText.h"
#include "platform/sdl/Blit.h"

namespace eb {

namespace {

constexpr int kFallbackSize = 16;  // pixels of the magenta box

// Rows reversed left to right: the software renderer copies straight far faster than flipped.
std::vector<std::uint8_t> mirror(const std::vector<std::uint8_t>& rgba, int w, int h) {
    // Pixels move only within their own row, so a frame keeps its place in the stack and one
    // source rectangle fits both atlases. In a row 4 wide, pixel 0 goes to 3 and pixel 1 to 2.
    std::vector<std::uint8_t> out(rgba.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(&out[(std::size_t(y) * w + (w - 1 - x)) * 4],
                        &rgba[(std::size_t(y) * w + x) * 4], 4);
    return out;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path spriteDir)
    : renderer_(renderer), spriteDir_(std::move(spriteDir)) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    white_ = blit::texture(renderer_, 1, 1, pixel);
}

TextureCache::~TextureCache() {
    for (auto& [name, s] : sheets_) {
        if (s.atlas) SDL_DestroyTexture(s.atlas);
        if (s.mirrored) SDL_DestroyTexture(s.mirrored);
    }
    if (white_) SDL_DestroyTexture(white_);
}

const SpriteTexture& TextureCache::get(std::string_view name) {
    // A std::map never moves its nodes, so a returned reference stays good while other sheets
    // load; WorldDrawer keeps such addresses in its own caches.
    auto it = sheets_.find(name);
    if (it == sheets_.end()) it = sheets_.emplace(std::string(name), load(std::string(name))).first;
    return it->second;
}

SpriteTexture TextureCache::load(const std::string& name) {
    SpriteSheet sheet;
    if (!isContentName(name)) {
        spdlog::error("sprite \"{}\": not a name under content/sprites", name);
        return fallback();
    }
    try {
        sheet = loadSpriteFile(spriteDir_ / (name + ".txt"));
    } catch (const MediaError& e) {
        spdlog::error("sprite \"{}\": {}", name, e.what());
        return fallback();
    }
    if (sheet.frames.empty() || sheet.width <= 0 || sheet.height <= 0) {
        spdlog::error("sprite \"{}\": no frames", name);
        return fallback();
    }
    SpriteTexture t;
    t.frameWidth = sheet.width;
    t.frameHeight = sheet.height;
    t.pivotX = sheet.pivotX;
    t.pivotY = sheet.pivotY;
    t.pixelsPerUnit = sheet.pixelsPerUnit;
    t.border = sheet.border;
    // Frame i starts at byte i * frameBytes: three 16 by 8 frames take 512 bytes each, and the
    // last fills rows 16 to 23 of the atlas.
    std::size_t frameBytes = std::size_t(sheet.width) * sheet.height * 4;
    std::vector<std::uint8_t> pixels(frameBytes * sheet.frames.size());
    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        std::memcpy(pixels.data() + i * frameBytes, sheet.frames[i].image.rgba.data(), frameBytes);
        t.frameNames.push_back(sheet.frames[i].name);
    }
    for (const SpriteClip& c : sheet.clips) t.clips.push_back({c.name, c.frames, c.fps, c.loop});
    int rows = sheet.height * int(sheet.frames.size());
    t.atlas = blit::texture(renderer_, sheet.width, rows, pixels.data());
    if (!t.atlas) return fallback();
    std::vector<std::uint8_t> flipped = mirror(pixels, sheet.width, rows);
    t.mirrored = blit::texture(renderer_, sheet.width, rows, flipped.data());
    // The unflipped pixels stay in memory because tile maps and backgrounds are baked from them.
    t.pixels = std::move(pixels);
    return t;
}

SpriteTexture TextureCache::fallback() {
    std::vector<std::uint8_t> pixels(kFallbackSize * kFallbackSize * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 255;
        pixels[i + 1] = 0;
        pixels[i + 2] = 255;
        pixels[i + 3] = 255;
    }
    SpriteTexture t;
    t.frameWidth = t.frameHeight = kFallbackSize;
    t.pivotX = t.pivotY = kFallbackSize / 2.0f;
    t.frameNames = {"missing"};
    t.fallback = true;
    t.atlas = blit::texture(renderer_, kFallbackSize, kFallbackSize, pixels.data());
    // One solid colour looks the same mirrored, so the same pixels serve.
    t.mirrored = blit::texture(renderer_, kFallbackSize, kFallbackSize, pixels.data());
    t.pixels = std::move(pixels);
    return t;
}

}  // namespace eb
