#pragma once

#include <SDL.h>

#include "platform/sdl/SoftwareTarget.h"

namespace eb {

// The game's window and its renderer: accelerated with vsync where the machine has a graphics
// device, otherwise (or when OpenGL turns out to be drawn on the processor) SDL's software
// renderer; SDL_RENDER_DRIVER picks one outright. Toggles between a window and full screen.
class GameWindow {
public:
    GameWindow(int width, int height, bool fullscreen);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    // The surface the renderer draws into when it is SDL's software renderer (the window's
    // own surface); empty for an accelerated renderer.
    SoftwareTarget::Source softwareTarget() const;
    bool fullscreen() const;
    void setFullscreen(bool on);
    // The window in mouse units and the drawable in pixels.
    void windowSize(int& w, int& h) const;
    void pixelSize(int& w, int& h) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace eb
