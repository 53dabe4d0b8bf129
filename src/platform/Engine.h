#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Services.h"

namespace eb {

class Scene;
class AudioBackend;
class UIModel;
class FrameTap;
struct TapeEvent;

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name; each scene is made by its builder (usually from a file under content/).
class SceneRegistry {
public:
    void add(std::string name, SceneBuilder builder);
    const SceneBuilder* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }

private:
    std::map<std::string, SceneBuilder, std::less<>> builders_;
};

// Templates: inactive object trees outside every scene, copied by instantiate(). A loader
// (set by the content layer) makes a template the first time its name is asked for.
class TemplateStore {
public:
    using Loader = std::function<std::shared_ptr<GameObject>(std::string_view name)>;
    void setLoader(Loader loader) { loader_ = std::move(loader); }
    // The template of that name, or nullptr (with a message in the log) when there is none.
    GameObject* find(std::string_view name);
    void add(std::string name, std::shared_ptr<GameObject> root);
    void clear() {
        templates_.clear();
        missing_.clear();
    }

private:
    Loader loader_;
    std::map<std::string, std::shared_ptr<GameObject>, std::less<>> templates_;
    std::set<std::string, std::less<>> missing_;
};

// The frame loop and everything that lives across scenes: time, the current scene, input,
// the interface, services, templates and the backend hooks.
//
// One frame: input; zero or more physics steps of 0.02 s game time (every fixedUpdate, one
// Box2D step, that step's trigger events); starts, then every update; routines due; removals
// due, then a scene change asked for during the frame.
class Engine {
public:
    static constexpr double kFixedStep = 0.02;       // seconds of game time per physics step
    static constexpr double kMaxFrameSeconds = 0.1;  // longer frames are cut to this
    // At most this many physics steps in one frame: a frame that would need more (a huge time
    // scale, a stalled device) drops the game time it cannot catch up with, rather than
    // spending ever longer frames catching up (the spiral of death).
    static constexpr int kMaxStepsPerFrame = 10;
    // The fastest the game clock runs; a larger time scale is held here, so that game time
    // stays precise to well below a physics step however long the game runs.
    static constexpr float kMaxTimeScale = 100.0f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running (there is one at a time).
    static Engine& current();
    static bool exists();

    SceneRegistry& scenes() { return scenes_; }
    TemplateStore& templates() { return templates_; }
    Services& services() { return services_; }
    Input& input() { return input_; }
    UIModel& ui() { return *ui_; }
    AudioBackend& audio() { return *audio_; }
    void setAudioBackend(std::unique_ptr<AudioBackend> backend);

    Scene* scene() const { return scene_.get(); }
    // Loads a scene at the end of this frame (or at once when no frame is running).
    // Returns false, with a message in the log, when no scene has that name, or when another
    // change is already on its way this frame: the first one asked for is the one made.
    bool loadScene(std::string_view name);
    // A scene change was asked for in this frame and happens at its end. Nothing the player
    // presses in the scene that is leaving counts any more (Button).
    bool sceneChangePending() const { return !pendingScene_.empty(); }
    bool loadSceneNow(std::string_view name);

    // Runs one frame that lasted `realSeconds`.
    void frame(double realSeconds);

    // ---- time (seconds) ----
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double frameTime() const { return time_; }
    float deltaTime() const { return inFixedStep_ ? float(kFixedStep) : deltaTime_; }
    // The frame's real duration (seconds, capped), whatever the time scale: menus over a
    // stopped game keep time with it.
    double realDeltaTime() const { return realDeltaTime_; }
    float timeScale() const { return timeScale_; }
    // Held between 0 and kMaxTimeScale; NaN stands still (0).
    void setTimeScale(float scale);
    double timeSinceLevelLoad() const { return time() - sceneLoadTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Where the game clock stands: what a run starts from and a replay of it restores.
    struct GameClock {
        double time = 0.0;
        double fixedTime = 0.0;
        std::uint64_t frames = 0;
        float timeScale = 1.0f;
    };
    GameClock gameClock() const { return {time_, fixedTime_, frameCount_, timeScale_}; }
    // Only between frames, before a scene is loaded.
    void setGameClock(const GameClock& clock);

    // Stands at the door of every frame (a run's recorder, a replay); nullptr for none. The
    // engine does not own it.
    void setFrameTap(FrameTap* tap) { frameTap_ = tap; }
    FrameTap* frameTap() const { return frameTap_; }
    // Called with the name of each scene about to be built, after the one before is gone.
    std::function<void(std::string_view)> sceneStarting;
    // What happened from outside a frame besides input (the time scale set by a script, the app
    // sent to the background), since the last call, for a recording; oldest first.
    std::vector<TapeEvent> takeOutsideEvents();
    // The app went to the background (the window lost focus); `onAppAway` does what the game
    // does then, and a replay calls it at the same moment.
    void appWentAway();
    std::function<void()> onAppAway;

    // Called after every physics step (the --trace output uses it).
    std::function<void()> afterPhysicsStep;
    // Called at the end of every frame, where a windowed backend draws.
    std::function<void()> onDraw;

    // The screen in pixels (the headless backend keeps 1280 x 720).
    int screenWidth = 1280;
    int screenHeight = 720;

private:
    void changeScene();
    void closeScene();
    void runPhysicsSteps();
    void dropPhysicsBacklog();

    SceneRegistry scenes_;
    TemplateStore templates_;
    Services services_;
    Input input_;
    std::unique_ptr<UIModel> ui_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    FrameTap* frameTap_ = nullptr;
    std::vector<TapeEvent> outsideEvents_;
    bool inFrame_ = false;

    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double sceneLoadTime_ = 0.0;
    float deltaTime_ = 0.0f;
    double realDeltaTime_ = 0.0;
    float timeScale_ = 1.0f;
    bool inFixedStep_ = false;
    bool droppingTime_ = false;  // the last frame hit kMaxStepsPerFrame
    std::uint64_t frameCount_ = 0;
};

// Short forms for game code.
namespace Time {
inline float time() {
    return float(Engine::current().time());
}
inline float deltaTime() {
    return Engine::current().deltaTime();
}
inline float fixedDeltaTime() {
    return float(Engine::kFixedStep);
}
inline float timeScale() {
    return Engine::current().timeScale();
}
inline void setTimeScale(float s) {
    Engine::current().setTimeScale(s);
}
inline float timeSinceLevelLoad() {
    return float(Engine::current().timeSinceLevelLoad());
}
}  // namespace Time

// The current scene's objects, for game code.
Scene& currentScene();
GameObject& instantiate(const GameObject& source, Vec2 position, float rotation = 0.0f,
                        GameObject* parent = nullptr);
void destroy(GameObject& object, double delay = 0.0);
GameObject* findWithTag(std::string_view tag);
void loadScene(std::string_view name);

}  // namespace eb
