#pragma once

#include <SDL.h>

#include <filesystem>

#include "platform/sdl/InterfaceDrawer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/SortingLayers.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/WorldDrawer.h"

namespace eb {

class Engine;

// Where the front end finds its content and its font.
struct FrontEndPaths {
    std::filesystem::path content;  // the content/ folder
    std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// Draws one whole frame of the current scene into an SDL renderer: the camera's background,
// the world, then the interface. Owns the texture and text caches of that renderer.
class FrameRenderer {
public:
    // `softwareTarget` gives the surface a software renderer draws into (none for an
    // accelerated renderer).
    FrameRenderer(SDL_Renderer* renderer, const FrontEndPaths& paths,
                  SoftwareTarget::Source softwareTarget = {});

    // Draws (without presenting) at the renderer's output size.
    void draw(Engine& engine, const InterfaceDrawer::Editing& editing = {});

    SDL_Renderer* renderer() const { return renderer_; }
    TextureCache& textures() { return textures_; }

private:
    SDL_Renderer* renderer_;
    SoftwareTarget target_;
    TextureCache textures_;
    TextCache text_;
    SortingLayers layers_;
    WorldDrawer world_;
    InterfaceDrawer interface_;
};

}  // namespace eb
