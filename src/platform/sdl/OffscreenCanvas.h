#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sdl/FrameRenderer.h"

namespace eb {

class Engine;

// A picture of the game drawn by SDL's software renderer into memory: no window and no display
// are needed, so screenshots and picture tests run anywhere and give the same pixels.
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height, const FrontEndPaths& paths);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return frame_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the engine's current scene (the engine's screen size becomes this canvas's).
    void draw(Engine& engine);
    // The last picture drawn: rows from the top, R, G, B, A bytes, alpha 255.
    std::vector<std::uint8_t> pixels() const;
    bool writePng(const std::filesystem::path& file) const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
};

}  // namespace eb
