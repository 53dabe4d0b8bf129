/*
 * Builds the drawers and caches that share one SDL renderer and runs them in a fixed order each
 * frame: clear to the background, world, interface, end-of-frame calls. Both drawers are
 * constructed from the same caches and target, so those members must be declared before them.
 */
#include "platform/sdl/FrameRenderer.h"

#include <spdlog/spdlog.h>

#include <fstream>

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/sdl/Blit.h"

namespace eb {

namespace {

constexpr Color kNoCameraBackground{0.08f, 0.07f, 0.12f, 1.0f};

SortingLayers readSortingLayers(const std::filesystem::path& content) {
    SortingLayers layers;
    std::ifstream in(content / "layers.json");
    // A missing file is not an error and is not logged; the default layers are used.
    if (!in) return layers;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded())
        spdlog::error("layers.json: not JSON; sprites draw in the built-in layer order");
    else
        layers.readFrom(j);
    return layers;
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const FrontEndPaths& paths,
                             SoftwareTarget::Source softwareTarget)
    : renderer_(renderer),
      target_(renderer, std::move(softwareTarget)),
      textures_(renderer, paths.content / "sprites"),
      text_(renderer, paths.font),
      layers_(readSortingLayers(paths.content)),
      world_(renderer, textures_, text_, layers_, target_),
      interface_(renderer, textures_, text_, target_) {
    // SDL's default draw mode overwrites, so without this a translucent box would replace what
    // lies under it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void FrameRenderer::draw(Engine& engine, const InterfaceDrawer::Editing& editing) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    WorldView view = WorldDrawer::viewOf(w, h);
    Color bg = Camera::main() ? Camera::main()->background : kNoCameraBackground;
    SDL_SetRenderDrawColor(renderer_, blit::channel(bg.r), blit::channel(bg.g), blit::channel(bg.b),
                           255);
    SDL_RenderClear(renderer_);
    if (Scene* scene = engine.scene()) {
        world_.draw(*scene, view);
        interface_.draw(*scene, w, h, editing);
    }
    // Outside the scene test, so a frame without a scene ends the same way.
    text_.endFrame();
    interface_.endFrame();
}

}  // namespace eb
