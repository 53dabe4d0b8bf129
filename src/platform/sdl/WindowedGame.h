#pragma once

#include <filesystem>
#include <functional>

#include "platform/sdl/FrameRenderer.h"

namespace eb {

class Engine;

// What the windowed game needs besides the engine.
struct WindowOptions {
    FrontEndPaths paths;
    std::filesystem::path dataDir;  // where controls.json lives, beside the save
    int width = 1280;               // starting window size, pixels
    int height = 720;
    long frames = -1;  // quit after this many frames shown (none: until the player quits)
    // Called when the window loses focus or the app goes to the background.
    std::function<void()> onFocusLost;
    // Asked before each frame; the window closes once it says false (none: until the player
    // quits).
    std::function<bool()> keepGoing;
    // Called when a gamepad is unplugged (or its batteries give out).
    std::function<void()> onGamepadLost;
};

// The player's own gamepad mappings, in the community's gamecontrollerdb.txt format, beside
// the save (desktop only).
inline constexpr const char* kGamepadMappingsFile = "gamecontrollerdb.txt";

// Runs the game in a window until the player quits: a resizable window (F11 or the setting
// for full screen) drawn with vsync, keyboard, mouse, touch and gamepads as input, and sound
// through SDL_mixer. Returns the process exit status.
int runWindowed(Engine& engine, const WindowOptions& options);

}  // namespace eb
