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
// the world, then the interface. Owns the texture and text caches of that renderer. The world
// can be drawn at a lower resolution and scaled up to the screen (when frames run long on a
// phone's many pixels); the interface is always drawn at the screen's own resolution.
class FrameRenderer {
public:
    // `softwareTarget` gives the surface a software renderer draws into (none for an
    // accelerated renderer).
    FrameRenderer(SDL_Renderer* renderer, const FrontEndPaths& paths,
                  SoftwareTarget::Source softwareTarget = {});
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Whether the world can be drawn at a lower resolution: the renderer must draw into
    // textures, and SDL's software renderer gains nothing by it.
    bool canScaleWorld() const;
    // The share of the screen's pixels, per side, the world is drawn at (from 0.25 to 1).
    void setWorldScale(float scale);
    float worldScale() const { return worldScale_; }

    // Draws (without presenting) at the renderer's output size.
    void draw(Engine& engine, const InterfaceDrawer::Editing& editing = {});

    SDL_Renderer* renderer() const { return renderer_; }
    TextureCache& textures() { return textures_; }

private:
    // The texture the world is drawn into at its lower resolution, made to fit `w` × `h`.
    SDL_Texture* worldTarget(int w, int h);

    SDL_Renderer* renderer_;
    SoftwareTarget target_;
    TextureCache textures_;
    TextCache text_;
    SortingLayers layers_;
    WorldDrawer world_;
    InterfaceDrawer interface_;
    float worldScale_ = 1.0f;
    SDL_Texture* worldTarget_ = nullptr;
    int worldTargetWidth_ = 0;  // pixels
    int worldTargetHeight_ = 0;
};

}  // namespace eb
