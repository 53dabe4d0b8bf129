#include "platform/sdl/GameWindow.h"

#include <spdlog/spdlog.h>

namespace eb {

GameWindow::GameWindow(int width, int height, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Emberblade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        spdlog::error("window: {}", SDL_GetError());
        return;
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_) {
        vsync_ = true;
        return;
    }
    spdlog::info("window: no accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) spdlog::error("window: no renderer: {}", SDL_GetError());
}

GameWindow::~GameWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        spdlog::warn("window: cannot change full screen: {}", SDL_GetError());
}

void GameWindow::windowSize(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}

void GameWindow::pixelSize(int& w, int& h) const {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
}

}  // namespace eb
