/*
 * Renders the engine's scene into a surface in memory and hands it out as RGBA bytes or a PNG
 * file. The constructor builds surface, renderer and frame renderer in that order, each needing
 * the one before; a failure leaves frame_ null, which ok() reports and draw() checks.
 */
#include "platform/sdl/OffscreenCanvas.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/sdl/PngWriter.h"

namespace eb {

OffscreenCanvas::OffscreenCanvas(int width, int height, const FrontEndPaths& paths)
    : width_(width), height_(height) {
    // ARGB8888: the format SDL's fast blitters write (others fall back to a slow general one).
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        spdlog::error("screenshot: no {}x{} picture: {}", width, height, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        spdlog::error("screenshot: no software renderer: {}", SDL_GetError());
        return;
    }
    // The callback captures this object's address, so the canvas must stay where it was built.
    frame_ = std::make_unique<FrameRenderer>(renderer_, paths, [this] { return surface_; });
}

OffscreenCanvas::~OffscreenCanvas() {
    // Taken down in reverse: the frame renderer uses the renderer, which draws into the surface.
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::draw(Engine& engine) {
    if (!frame_) return;
    engine.screenWidth = width_;
    engine.screenHeight = height_;
    frame_->draw(engine);
    // SDL may queue drawing commands; presenting carries them out, so pixels() reads a finished
    // picture.
    SDL_RenderPresent(renderer_);
}

std::vector<std::uint8_t> OffscreenCanvas::pixels() const {
    std::vector<std::uint8_t> out(std::size_t(width_) * height_ * 4);
    if (!surface_) return out;
    // Surface rows may be padded, so the source steps by its pitch while the output is packed at
    // four bytes a pixel.
    SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, out.data(), width_ * 4);
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

bool OffscreenCanvas::writePng(const std::filesystem::path& file) const {
    return eb::writePng(file, width_, height_, pixels());
}

}  // namespace eb
