/*
 * Draws a frame in layers: background colour, world, then interface. With the world scale below 1,
 * draw() sends background and world into a smaller texture kept by worldTarget(), stretches it
 * over the output and draws the interface on top at full size. When that texture cannot be made or
 * selected, the world goes straight to the output instead. The text cache and the interface drawer
 * are told last that the frame is over.
 */
#include "platform/sdl/FrameRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/sdl/Blit.h"

namespace eb {

namespace {

constexpr Color kNoCameraBackground{0.08f, 0.07f, 0.12f, 1.0f};
constexpr float kLowestWorldScale = 0.25f;

void clearTo(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawColor(r, blit::channel(c.r), blit::channel(c.g), blit::channel(c.b), 255);
    SDL_RenderClear(r);
}

// A missing layers.json quietly keeps the default layers; one that does not parse is logged and
// keeps them too, since the parser is told not to throw.
SortingLayers readSortingLayers(const std::filesystem::path& content) {
    SortingLayers layers;
    std::ifstream in(content / "layers.json");
    if (!in) return layers;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded())
        spdlog::error("layers.json: not JSON; sprites draw in the built-in layer order");
    else
        layers.readFrom(j);
    return layers;
}

}  // namespace

// Members are built in the order the class declares them, so target, caches and layers must stay
// declared ahead of world_ and interface_, whose constructors take them.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const FrontEndPaths& paths,
                             SoftwareTarget::Source softwareTarget)
    : renderer_(renderer),
      target_(renderer, std::move(softwareTarget)),
      textures_(renderer, paths.content / "sprites"),
      text_(renderer, paths.font),
      layers_(readSortingLayers(paths.content)),
      world_(renderer, textures_, text_, layers_, target_),
      interface_(renderer, textures_, text_, target_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

FrameRenderer::~FrameRenderer() {
    if (worldTarget_) SDL_DestroyTexture(worldTarget_);
}

bool FrameRenderer::canScaleWorld() const {
    return !target_.available() && SDL_RenderTargetSupported(renderer_);
}

void FrameRenderer::setWorldScale(float scale) {
    worldScale_ = canScaleWorld() ? std::clamp(scale, kLowestWorldScale, 1.0f) : 1.0f;
}

SDL_Texture* FrameRenderer::worldTarget(int w, int h) {
    if (worldTarget_ && w == worldTargetWidth_ && h == worldTargetHeight_) return worldTarget_;
    if (worldTarget_) SDL_DestroyTexture(worldTarget_);
    worldTarget_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!worldTarget_) {
        spdlog::warn(
            "drawing: no texture of {}x{} to draw the world into ({}); drawing it at "
            "full resolution",
            w, h, SDL_GetError());
        // Back to full scale, so draw() does not try and log again every frame until
        // setWorldScale() lowers it.
        worldScale_ = 1.0f;
        return nullptr;
    }
    // Scaled up smoothly: blocky steps of uneven size would look worse than a softer picture.
    SDL_SetTextureScaleMode(worldTarget_, SDL_ScaleModeLinear);
    worldTargetWidth_ = w;
    worldTargetHeight_ = h;
    return worldTarget_;
}

void FrameRenderer::draw(Engine& engine, const InterfaceDrawer::Editing& editing) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Color bg = Camera::main() ? Camera::main()->background : kNoCameraBackground;
    Scene* scene = engine.scene();
    SDL_Texture* lowered = nullptr;
    // At 1920x1080 and a scale of 0.5 the texture is 960x540; the max keeps a side from rounding
    // to 0, which SDL refuses.
    if (scene && worldScale_ < 1.0f && w > 0 && h > 0)
        lowered = worldTarget(std::max(1, int(std::lround(w * worldScale_))),
                              std::max(1, int(std::lround(h * worldScale_))));
    if (lowered && SDL_SetRenderTarget(renderer_, lowered) == 0) {
        clearTo(renderer_, bg);
        world_.draw(*scene, WorldDrawer::viewOf(worldTargetWidth_, worldTargetHeight_));
        // The renderer must point at the output again before the copy, or the texture would be
        // drawn into itself.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, lowered, nullptr, nullptr);
    } else {
        clearTo(renderer_, bg);
        if (scene) world_.draw(*scene, WorldDrawer::viewOf(w, h));
    }
    if (scene) interface_.draw(*scene, w, h, editing);
    text_.endFrame();
    interface_.endFrame();
}

}  // namespace eb
