#include "platform/sdl/GameWindow.h"

#include <spdlog/spdlog.h>

#include <filesystem>

namespace eb {

namespace {
void keepSoftwareOffOpenGl() {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// Whether an OpenGL renderer is really Mesa drawing on the processor (as under Xvfb or on a
// machine without a graphics driver): then SDL's own software renderer draws this game faster
// and without the eighty-odd megabytes Mesa's compiler holds.
bool drawnByProcessor(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (SDL_strstr(text, soft)) return true;
    return false;
}

// Whether the machine has no graphics device at all, so any OpenGL would be drawn on the
// processor; found out without loading OpenGL, which alone costs more than the whole game.
bool noGraphicsDevice() {
#ifdef __linux__
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec) &&
           !std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return false;
#endif
}
}  // namespace

GameWindow::GameWindow(int width, int height, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Emberblade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        spdlog::error("window: {}", SDL_GetError());
        return;
    }
    // SDL would otherwise put the software renderer's window picture through OpenGL, loading
    // Mesa (tens of megabytes) for nothing; unless the player asked for that.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && !*driver) driver = nullptr;
    if (driver && SDL_strcasecmp(driver, "software") == 0) keepSoftwareOffOpenGl();
    if (!driver && noGraphicsDevice()) {
        spdlog::info("window: no graphics device; drawing in software");
        keepSoftwareOffOpenGl();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) spdlog::error("window: no renderer: {}", SDL_GetError());
        return;
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ && !driver && drawnByProcessor(renderer_)) {
        spdlog::info("window: OpenGL is drawn in software here; using SDL's own renderer");
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (renderer_) {
        vsync_ = true;
        return;
    }
    spdlog::info("window: no accelerated renderer ({}); drawing in software", SDL_GetError());
    keepSoftwareOffOpenGl();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) spdlog::error("window: no renderer: {}", SDL_GetError());
}

SoftwareTarget::Source GameWindow::softwareTarget() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 ||
        SDL_strcmp(info.name, "software") != 0)
        return {};
    // The software renderer draws into the window's surface and takes it anew after a resize.
    return [window = window_] { return SDL_GetWindowSurface(window); };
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
