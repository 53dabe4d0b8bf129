#include "platform/sdl/WindowedGame.h"

#include <spdlog/spdlog.h>

#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/DrawingDetail.h"
#include "platform/Engine.h"
#include "platform/PlayerSettings.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/sdl/ClipBank.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/InputMapper.h"
#include "platform/sdl/PageTextInput.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/TextEditor.h"
#include "platform/sdl/TouchLayout.h"

#ifdef __EMSCRIPTEN__
// The screen's own pixels per CSS pixel.
EM_JS(float, screenPixelRatio, (), { return window.devicePixelRatio || 1; });
// The canvas gets `canvasRatio` pixels per CSS pixel (web/library.js gives SDL the ratio) from the
// resize that follows, outside this frame. The page (and the browser bench) can read both.
EM_JS(void, tellPageDrawingStep, (float canvasRatio, float worldScale), {
    Module.worldScale = worldScale;
    if (Module.maxPixelRatio == canvasRatio) return;
    Module.maxPixelRatio = canvasRatio;
    setTimeout(
        function() { window.dispatchEvent(new Event('resize')); }, 0);
});

namespace {
bool pageBackPending = false;  // the phone's back gesture, for the next frame
}  // namespace

// The page's history went back (the phone's back gesture): the game's back key, next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void emberblade_back() {
    pageBackPending = true;
}
#endif

namespace eb {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
constexpr double kSoftwareFrameSeconds = 1.0 / 60.0;  // pacing when there is no vsync
// A phone's 3 pixels per CSS pixel cost 2.25 times the drawing of 2 for a picture the eye
// hardly tells apart; the page starts there too (web/library.js).
[[maybe_unused]] constexpr float kMostCanvasRatio = 2.0f;

// Left-handed play: each placed control swaps sides, keeping its distance from the edge.
void mirrorTouchControls(const PlayerSettings& settings, Scene& scene) {
    for (const auto& [name, placement] : settings.touch) {
        GameObject* o = scene.find(name, true);
        UIElement* e = o ? o->getComponent<UIElement>() : nullptr;
        if (!e) continue;
        float minX = e->anchorMin.x;
        e->anchorMin.x = 1.0f - e->anchorMax.x;
        e->anchorMax.x = 1.0f - minX;
        e->pivot.x = 1.0f - e->pivot.x;
        e->position.x = -e->position.x;
    }
}

#ifndef __EMSCRIPTEN__
// Gamepads SDL does not know yet, from the file a player drops beside the save; read before the
// first events open the gamepads already plugged in.
void addPlayerGamepadMappings(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kGamepadMappingsFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0)
        spdlog::warn("{}: not read as gamepad mappings ({})", file.string(), SDL_GetError());
    else
        spdlog::info("{}: {} gamepad mappings", file.string(), added);
}
#endif

// Everything one windowed session holds, wired together.
struct Session {
    Engine& engine;
    const WindowOptions& options;
    PlayerSettings settings;
    GameWindow window;
    FrameRenderer frame;
    InputMapper input;
    TextEditor editor;
    PageTextInput pageText;
    std::vector<DrawingStep> drawingSteps;  // finest first
    DrawingDetail drawingDetail;
    std::weak_ptr<GameObject> sceneMark;  // the first object of the scene laid out last
    const Scene* laidOut = nullptr;
    bool quit = false;
    bool awayHandled = false;  // the game was paused for the background since the last frame
    bool pointerShown = true;  // the mouse pointer
    long shown = 0;            // frames presented
    Uint64 last = 0;           // performance counter at the start of the last frame

    Session(Engine& e, const WindowOptions& o)
        : engine(e),
          options(o),
          settings(PlayerSettings::load(o.dataDir)),
          window(o.width, o.height, settings.fullscreen),
          frame(window.renderer(), o.paths, window.softwareTarget()),
          input(e),
          editor(e),
          pageText(e),
          drawingSteps(stepsOfDrawing()),
          drawingDetail(int(drawingSteps.size())) {
        input.setBindings(settings);
        input.onPointerDown = [this](Vec2 p) { editor.pointerDown(p); };
        input.onGamepadLost = [this] {
            if (options.onGamepadLost) options.onGamepadLost();
        };
        engine.input().setRumbler(
            [this](float strength, double seconds) { input.rumble(strength, seconds); });
#ifndef __EMSCRIPTEN__
        addPlayerGamepadMappings(options.dataDir);
#endif
        // Without a touch screen the keyboard is the way to play until the mouse plays as touch.
        if (SDL_GetNumTouchDevices() == 0) engine.input().noteDevice(Input::Device::Keyboard);
    }

    // A new scene gets the player's touch layout (re-read, the settings tab may have changed it).
    void layoutNewScene() {
        Scene* s = engine.scene();
        if (!s || s->objects().empty()) return;
        if (s == laidOut && !sceneMark.expired()) return;
        laidOut = s;
        sceneMark = s->objects().front();
        settings = PlayerSettings::load(options.dataDir);
        input.setBindings(settings);
        applyTouchLayout(settings, *s);
        if (settings.leftHanded) mirrorTouchControls(settings, *s);
    }

    void draw() {
        layoutNewScene();
        frame.draw(engine, editor.editing());
        SDL_RenderPresent(window.renderer());
        // The start-up bench waits for this line.
        if (++shown == 1) spdlog::info("window: first frame on screen");
        pageText.publish();
    }

    static std::vector<DrawingStep> stepsOfDrawing() {
#ifdef __EMSCRIPTEN__
        return eb::drawingSteps(screenPixelRatio(), kMostCanvasRatio, true);
#else
        return eb::drawingSteps(1.0f, 1.0f, false);
#endif
    }

    // Frames that run long lower the drawing resolution, frames that keep time raise it.
    void followFrameTime(double seconds) {
        if (!frame.canScaleWorld()) return;
        const int before = drawingDetail.step();
        drawingDetail.frame(seconds);
        if (drawingDetail.step() == before) return;
        const DrawingStep& step = drawingSteps[std::size_t(drawingDetail.step())];
        frame.setWorldScale(step.worldScale);
#ifdef __EMSCRIPTEN__
        tellPageDrawingStep(step.canvasRatio, frame.worldScale());
#endif
    }

    void focusLost() {
        input.releaseAll();
        if (options.onFocusLost) options.onFocusLost();
    }

    void toggleFullscreen() {
        settings = PlayerSettings::load(options.dataDir);  // keep what the settings tab changed
        settings.fullscreen = !window.fullscreen();
        window.setFullscreen(settings.fullscreen);
        settings.save(options.dataDir);
    }

    // Going to the background pauses and saves once, however many events say so.
    void wentAway() {
        if (awayHandled) return;
        awayHandled = true;
        focusLost();
    }

    // Another app, another window or a hidden browser tab.
    static bool isGoingAway(const SDL_Event& e) {
        if (e.type == SDL_APP_WILLENTERBACKGROUND) return true;
        if (e.type != SDL_WINDOWEVENT) return false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return true;
#ifdef __EMSCRIPTEN__
        return e.window.event == SDL_WINDOWEVENT_HIDDEN;  // the tab was hidden
#else
        return false;
#endif
    }

    // A hidden page gets no frames, so it cannot wait for the event queue to be read: the game
    // is paused and saved as soon as the browser says.
    static int watchGoingAway(void* session, SDL_Event* e) {
        if (isGoingAway(*e)) static_cast<Session*>(session)->wentAway();
        return 1;
    }

    void event(const SDL_Event& e) {
        if (e.type == SDL_QUIT) quit = true;
#ifndef __EMSCRIPTEN__
        if (isGoingAway(e)) wentAway();  // the browser build watches for these as they come
#endif
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            toggleFullscreen();
            return;
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat && PlayerSettings::keyCapture &&
            PlayerSettings::keyCapture(SDL_GetKeyName(e.key.keysym.sym)))
            return;
        if (e.type == SDL_CONTROLLERBUTTONDOWN && PlayerSettings::padCapture) {
            const char* button =
                SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
            if (button && PlayerSettings::padCapture(button)) return;
        }
        followPointer(e);
        if (editor.handle(e)) return;
        int w = 0, h = 0;
        window.windowSize(w, h);
        input.handle(e, w, h);
    }

    // The mouse pointer shows while the mouse is used and hides for the keys and gamepads.
    void followPointer(const SDL_Event& e) {
        bool show = pointerShown;
        if ((e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID) ||
            (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID))
            show = true;
        if (e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN) show = false;
        if (show == pointerShown) return;
        pointerShown = show;
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }

    // One frame: the events so far, then the engine's frame. False once the player quit.
    bool step() {
        awayHandled = false;
        for (SDL_Event e; SDL_PollEvent(&e);) event(e);
#ifdef __EMSCRIPTEN__
        if (pageBackPending) {
            pageBackPending = false;
            engine.ui().pressBack();
        }
#endif
        if (quit || engine.services().quitRequested()) return false;
        if (options.frames >= 0 && shown >= options.frames) return false;
        if (options.keepGoing && !options.keepGoing()) return false;
        window.pixelSize(engine.screenWidth, engine.screenHeight);
        Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = double(now - last) / double(SDL_GetPerformanceFrequency());
        last = now;
        followFrameTime(seconds);
        engine.frame(seconds);
        return true;
    }

#ifdef __EMSCRIPTEN__
    // The browser asks for each frame (requestAnimationFrame). Quitting stops the frames and
    // lets the page say so.
    static void browserFrame(void* session) {
        if (static_cast<Session*>(session)->step()) return;
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.onGameQuit) Module.onGameQuit();
        });
    }

    // Does not return: the stack below stays as it is while the page lives, so the engine,
    // the session and the sound stay alive for the frames.
    void run() {
        SDL_AddEventWatch(watchGoingAway, this);
        last = SDL_GetPerformanceCounter();
        emscripten_set_main_loop_arg(browserFrame, this, 0, true);
    }
#else
    void run() {
        last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        while (step())
            if (!window.vsync()) pace(last, freq);
    }
#endif

    static void pace(Uint64 start, double freq) {
        double spent = double(SDL_GetPerformanceCounter() - start) / freq;
        if (spent < kSoftwareFrameSeconds)
            SDL_Delay(Uint32((kSoftwareFrameSeconds - spent) * 1000.0));
    }
};

}  // namespace

int runWindowed(Engine& engine, const WindowOptions& options) {
#ifdef __EMSCRIPTEN__
    // Keys typed into the page's own text input (a phone keyboard's) are not SDL's to take.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    if (SDL_Init(kSubsystems) != 0) {
        spdlog::error("cannot start SDL: {}", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        Session session(engine, options);
        if (!session.window.ok()) {
            status = 1;
        } else {
            ClipBank clips;
            clips.loadFolder(options.paths.content);
            engine.setAudioBackend(std::make_unique<SdlAudio>(std::move(clips)));
            engine.services().urlOpener = [](const std::string& url) {
                if (SDL_OpenURL(url.c_str()) != 0)
                    spdlog::warn("cannot open {}: {}", url, SDL_GetError());
            };
            engine.onDraw = [&session] { session.draw(); };
            session.run();
            engine.onDraw = nullptr;
            engine.input().setRumbler(nullptr);
            engine.setAudioBackend(std::make_unique<SilentAudio>());
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace eb
