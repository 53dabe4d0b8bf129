/*
 * Runs the game frame by frame and owns what outlasts a scene: the clocks, the interface, the
 * sound and the templates. Each frame feeds the input, steps the physics until its clock has
 * caught up with game time, then runs updates, routines and removals. A scene asked for during a
 * frame is only noted, and replaces the old one after the removals. The free functions reach the
 * engine through one global pointer, which the constructor sets and the destructor clears.
 */
#include "platform/Engine.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>

#include "platform/Audio.h"
#include "platform/InputTape.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace eb {

namespace {
// Not owned. The newest engine puts itself here, and a destructor clears it only if it still names
// that engine.
Engine* g_current = nullptr;
}

double routineClockNow() {
    return g_current ? g_current->time() : 0.0;
}
std::uint64_t routineFrameNow() {
    return g_current ? g_current->frameCount() : 0;
}

// ---- SceneRegistry ----

void SceneRegistry::add(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

const SceneBuilder* SceneRegistry::find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

// ---- TemplateStore ----

GameObject* TemplateStore::find(std::string_view name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second.get();
    // A template that is not there is looked for, and reported, once.
    if (missing_.contains(name)) return nullptr;
    if (loader_) {
        if (auto root = loader_(name)) {
            GameObject* raw = root.get();
            templates_.emplace(std::string(name), std::move(root));
            return raw;
        }
    }
    spdlog::error("template \"{}\" not found", name);
    missing_.emplace(name);
    return nullptr;
}

// Replaces a template of the same name, so a pointer that find gave out for the old one lasts only
// while something else shares it.
void TemplateStore::add(std::string name, std::shared_ptr<GameObject> root) {
    if (auto it = missing_.find(name); it != missing_.end()) missing_.erase(it);
    templates_[std::move(name)] = std::move(root);
}

// ---- Engine ----

Engine::Engine() : ui_(std::make_unique<UIModel>()), audio_(std::make_unique<SilentAudio>()) {
    g_current = this;
}

// The scene goes first, while g_current still names this engine, so that onDestroy callbacks can
// use the short forms below.
Engine::~Engine() {
    closeScene();
    templates_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    return *g_current;
}
bool Engine::exists() {
    return g_current != nullptr;
}

void Engine::setAudioBackend(std::unique_ptr<AudioBackend> backend) {
    audio_ = std::move(backend);
}

// True means the scene was built or, inside a frame, that its turn comes at the frame's end.
// Waiting keeps the running scene alive while its own callbacks are still on the stack.
bool Engine::loadScene(std::string_view name) {
    if (scene_ && scene_->tearingDown()) {
        spdlog::warn("scene \"{}\" asked for while \"{}\" is closing; ignored", name,
                     scene_->name());
        return false;
    }
    if (!scenes_.contains(name)) {
        spdlog::error("unknown scene \"{}\"", name);
        return false;
    }
    if (!inFrame_) return loadSceneNow(name);
    if (sceneChangePending()) {
        // What the player did first (and may have paid for) decides where the game goes.
        spdlog::info("scene \"{}\" asked for while \"{}\" is on its way; ignored", name,
                     pendingScene_);
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

// Looks the builder up before closing anything, so an unknown name leaves the running scene as it
// was. The new scene is made current before its builder runs.
bool Engine::loadSceneNow(std::string_view name) {
    const SceneBuilder* builder = scenes_.find(name);
    if (!builder) {
        spdlog::error("unknown scene \"{}\"", name);
        return false;
    }
    closeScene();
    ui_->sceneChanged();
    if (sceneStarting) sceneStarting(name);
    scene_ = std::make_unique<Scene>(*this, std::string(name));
    sceneLoadTime_ = time_;
    scene_->beginBuild();
    (*builder)(*scene_);
    scene_->endBuild();
    return true;
}

void Engine::closeScene() {
    if (!scene_) return;
    // The scene is torn down while it is still the current one, so that an onDestroy may look
    // at its own scene's objects (and the interface) the way every other callback does.
    scene_->removeAll();
    scene_.reset();
}

// Swapping empties pendingScene_ before the build, and the local string keeps the name alive
// throughout it.
void Engine::changeScene() {
    std::string name;
    name.swap(pendingScene_);
    loadSceneNow(name);
}

void Engine::frame(double realSeconds) {
    inFrame_ = true;
    input_.setInFrame(true);
    // The tap may replace the frame's length, so it is asked before any clock moves.
    if (frameTap_) realSeconds = frameTap_->frameStarts(*this, realSeconds);
    ++frameCount_;
    // Clamped before scaling: at time scale 0 the real delta runs on while game time stands still.
    double real = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
    realDeltaTime_ = real;
    double dt = real * timeScale_;
    deltaTime_ = float(dt);
    time_ += dt;

    // 1. input
    input_.dispatch();
    ui_->dispatch();
    if (services_.rewardedVideo) services_.rewardedVideo->tick(real);
    if (audio_) audio_->update();

    if (scene_) {
        // Objects that have not had their first frame start before their first physics step.
        scene_->runStarts();
        // 2. physics steps
        runPhysicsSteps();
        // 3. starts, then updates
        scene_->runStarts();
        scene_->runUpdates();
        // 4. routines
        scene_->runRoutines();
        // 5. removals, then a scene change
        scene_->runRemovals(time_);
    }
    if (!pendingScene_.empty()) changeScene();
    // From here on calls count as outside the frame, so a loadScene from onDraw acts at once.
    inFrame_ = false;
    input_.setInFrame(false);
    if (frameTap_) frameTap_->frameEnded(*this);
    // 6. drawing
    if (onDraw) onDraw();
}

void Engine::setTimeScale(float scale) {
    // NaN fails the comparison and gives 0, as a negative scale does.
    timeScale_ = scale >= 0 ? std::min(scale, kMaxTimeScale) : 0.0f;
    if (!inFrame_) {
        TapeEvent e;
        e.kind = TapeEvent::Kind::TimeScale;
        e.value = timeScale_;
        outsideEvents_.push_back(std::move(e));
    }
}

// Sets the clocks together, because a fixedTime_ far behind time_ would look like a physics
// backlog to the next frame.
void Engine::setGameClock(const GameClock& clock) {
    time_ = clock.time;
    fixedTime_ = clock.fixedTime;
    frameCount_ = clock.frames;
    timeScale_ = clock.timeScale;
    sceneLoadTime_ = time_;
}

std::vector<TapeEvent> Engine::takeOutsideEvents() {
    std::vector<TapeEvent> events;
    events.swap(outsideEvents_);
    return events;
}

void Engine::appWentAway() {
    TapeEvent e;
    // Recorded before the hook runs, so it stands ahead of any event the hook causes.
    e.kind = TapeEvent::Kind::Away;
    outsideEvents_.push_back(std::move(e));
    if (onAppAway) onAppAway();
}

void Engine::runPhysicsSteps() {
    int steps = 0;
    // The small margin lets a step run that rounding has put a hair past time_. With 2.5 steps of
    // time waiting, two run and the half stays for a later frame.
    while (fixedTime_ + kFixedStep <= time_ + 1e-9) {
        if (steps == kMaxStepsPerFrame) {
            dropPhysicsBacklog();
            return;
        }
        fixedTime_ += kFixedStep;
        inFixedStep_ = true;
        scene_->runFixedUpdates();
        scene_->physics().step(float(kFixedStep));
        inFixedStep_ = false;
        if (afterPhysicsStep) afterPhysicsStep();
        if (frameTap_) frameTap_->physicsStepped(*this);
        ++steps;
    }
    droppingTime_ = false;
}

void Engine::dropPhysicsBacklog() {
    const double behind = time_ - fixedTime_;
    // Whole steps only, so the physics clock stays on its grid; far out, where a step no
    // longer moves a double, it jumps to the frame's time.
    const double skipped = std::floor(behind / kFixedStep) * kFixedStep;
    const double caughtUp = fixedTime_ + skipped;
    fixedTime_ = caughtUp > fixedTime_ && std::isfinite(caughtUp) ? caughtUp : time_;
    // Said once for each stretch of frames that fall behind, not every frame.
    if (!droppingTime_)
        spdlog::warn(
            "physics fell {:.3g} s of game time behind; dropped it (at most {} steps "
            "a frame, time scale {})",
            behind, kMaxStepsPerFrame, timeScale_);
    droppingTime_ = true;
}

// ---- short forms ----

Scene& currentScene() {
    // Needs a living engine with an open scene; findWithTag needs only the engine.
    return *Engine::current().scene();
}

GameObject& instantiate(const GameObject& source, Vec2 position, float rotation,
                        GameObject* parent) {
    return currentScene().instantiate(source, position, rotation, parent);
}

void destroy(GameObject& object, double delay) {
    // An object that is in no scene is left alone.
    if (Scene* s = object.scene()) s->destroy(object, delay);
}

GameObject* findWithTag(std::string_view tag) {
    Scene* s = Engine::current().scene();
    return s ? s->findWithTag(tag) : nullptr;
}

void loadScene(std::string_view name) {
    Engine::current().loadScene(name);
}

}  // namespace eb
