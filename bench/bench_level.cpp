// The game's speed on a real level: the busiest of levels 1 to 8 (most bodies and colliders in
// play), headless, with the level bot playing it from its start (and again from the start
// whenever it reaches the finish or dies). Three figures from the same level:
//
//   GameStep   one physics step of the whole game: every fixedUpdate, the Box2D step and the
//              trigger dispatch, timed inside a real frame of 0.02 s from the first fixedUpdate
//              of the step to the end of its trigger dispatch; "box2d_us" is the b2World::Step
//              inside it, "frame_start_us" the same step timed from the start of its frame (the
//              input pass and the pass that starts new components included)
//   BareStep   a bare Box2D step over a copy of the level's b2World taken while the bot plays:
//              the same bodies, fixtures and colliding layer pairs, no game code
//   Frame      a whole frame of 1/60 s without drawing (engine.frame)
//
// The summary after the table gives the figures, the steps per second and the goals: a game
// step at most twice a bare one, a frame under 0.5 ms, 20,000 game steps a second.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bot/LevelBot.h"
#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "player/Player.h"
#include "state/Base.h"

namespace {

using namespace eb;
using Clock = std::chrono::steady_clock;

constexpr int kLevels = 8;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 3.0;  // of play before timing: enemies awake, bot running

// A headless game over the real content with its save in a fresh folder.
struct Game {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    int level = 0;
    LevelBot* bot = nullptr;
    int restarts = 0;

    Game() {
        dir = std::filesystem::temp_directory_path() /
              fmt::format("eb_bench_level_{}",
                          std::chrono::steady_clock::now().time_since_epoch().count());
        std::filesystem::create_directories(dir);
        engine = std::make_unique<Engine>();
        engine->services().persistentDataPath = dir.string();
        engine->services().clock.freeze();
        engine->services().random.seed(1);
        setupGameContent(*engine);
        engine->scenes().add("BenchSave",
                             [](Scene& s) { s.createObject("Base").addComponent<Base>(); });
    }
    ~Game() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Opens the level scene on layout `index` with the bot in it.
    void start(int index) {
        level = index;
        engine->loadSceneNow("BenchSave");
        Base& base = *Base::instance;
        base.currentLevelNumber = index;
        base.goGameStatus = 1;
        base.Save();
        engine->loadSceneNow("LGAME");
        std::vector<std::string> errors;
        bot = LevelBot::addToLevel(*engine->scene(), index, EB_CONTENT_DIR, errors);
        if (!bot) throw std::runtime_error(errors.empty() ? "no bot" : errors.front());
        engine->frame(kFrame);
    }

    // Back to the start once the run is over, so the bot is always playing.
    void keepPlaying() {
        Player* p = Player::instance.get();
        if (!p || p->isFinish || p->isDie || engine->scene()->name() != "LGAME") {
            ++restarts;
            start(level);
        }
    }

    void play(double seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            engine->frame(kFrame);
            keepPlaying();
        }
    }

    b2World& world() { return engine->scene()->physics().world(); }
};

// Notes the clock when the physics step's fixedUpdate pass reaches it: it runs before every
// other component of the scene.
class StepStart : public Component {
public:
    static inline Clock::time_point at;
    void fixedUpdate() override { at = Clock::now(); }
};

void registerStepStart() {
    static bool done = false;
    if (done) return;
    registry().add<StepStart>("BenchStepStart").order(-1000000000);
    done = true;
}

// Bodies and fixtures taking part in the simulation.
int liveShapes(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        ++n;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    }
    return n;
}

// The busiest level: most live bodies and fixtures once the level has started.
int busiestLevel() {
    static int chosen = -1;
    if (chosen >= 0) return chosen;
    int best = -1;
    for (int i = 0; i < kLevels; ++i) {
        Game game;
        game.start(i);
        int n = liveShapes(game.world());
        if (n > best) {
            best = n;
            chosen = i;
        }
    }
    return chosen;
}

// The physics layer of a game fixture (its collider's object), -1 for a fixture of no collider.
int layerOf(b2Fixture* f) {
    auto* c = reinterpret_cast<BoxCollider2D*>(f->GetUserData().pointer);
    return c ? c->gameObject().layer & 31 : -1;
}

// A copy of a world's enabled bodies and fixtures, with their state at this moment. The game
// decides which layers meet in a contact filter of its own; the copy gets the same pairs as
// Box2D's plain category and mask bits (one bit for each layer in use, at most 16), so that
// the bare world makes the same contacts without calling any game code.
void copyWorld(b2World& from, b2World& to) {
    std::map<int, int> bitOf;  // layer -> category bit
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (int layer = layerOf(f); layer >= 0 && b->IsEnabled() && bitOf.size() < 16)
                bitOf.emplace(layer, int(bitOf.size()));
    const PhysicsLayers& layers = PhysicsLayers::get();
    auto filterOf = [&](b2Fixture* f) {
        b2Filter filter = f->GetFilterData();
        auto it = bitOf.find(layerOf(f));
        if (it == bitOf.end()) return filter;
        filter.categoryBits = std::uint16_t(1u << it->second);
        filter.maskBits = 0;
        for (auto [other, bit] : bitOf)
            if (layers.collides(it->first, other)) filter.maskBits |= std::uint16_t(1u << bit);
        return filter;
    };

    to.SetAllowSleeping(from.GetAllowSleeping());
    for (b2Body* src = from.GetBodyList(); src; src = src->GetNext()) {
        if (!src->IsEnabled()) continue;
        b2BodyDef def;
        def.type = src->GetType();
        def.position = src->GetPosition();
        def.angle = src->GetAngle();
        def.linearVelocity = src->GetLinearVelocity();
        def.angularVelocity = src->GetAngularVelocity();
        def.linearDamping = src->GetLinearDamping();
        def.angularDamping = src->GetAngularDamping();
        def.allowSleep = src->IsSleepingAllowed();
        def.awake = src->IsAwake();
        def.fixedRotation = src->IsFixedRotation();
        def.bullet = src->IsBullet();
        def.gravityScale = src->GetGravityScale();
        b2Body* dst = to.CreateBody(&def);
        for (b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = filterOf(f);
            dst->CreateFixture(&fd);
        }
        b2MassData mass;
        src->GetMassData(&mass);
        dst->SetMassData(&mass);
    }
}

void GameStep(benchmark::State& state) {
    registerStepStart();
    const int level = busiestLevel();  // before this game's engine: one engine at a time
    Game game;
    game.start(level);
    game.play(kWarmUpSeconds);
    auto addClock = [&] {
        game.engine->scene()->createObject("StepStart").addComponent<StepStart>();
    };
    addClock();
    game.engine->frame(Engine::kFixedStep);
    Clock::time_point frameStart, lastStepEnd;
    int steps = 0;
    double stepSeconds = 0.0;   // this frame's steps, each from its first fixedUpdate
    double box2dSeconds = 0.0;  // the Box2D part of the timed steps
    double withStarts = 0.0;    // from the frame's start to the end of its last step
    long timedSteps = 0;
    game.engine->afterPhysicsStep = [&] {
        lastStepEnd = Clock::now();
        stepSeconds += std::chrono::duration<double>(lastStepEnd - StepStart::at).count();
        ++steps;
        box2dSeconds += game.engine->scene()->physics().lastBox2DSeconds;
        ++timedSteps;
    };
    auto restartIfOver = [&] {
        int before = game.restarts;
        game.keepPlaying();
        if (game.restarts != before) addClock();
    };
    for (auto _ : state) {
        // A frame of 0.02 s holds one physics step; one that holds none (the clock was slowed
        // or paused) is run again, one that holds two counts their mean.
        do {
            steps = 0;
            stepSeconds = 0.0;
            frameStart = Clock::now();
            game.engine->frame(Engine::kFixedStep);
            if (steps == 0) restartIfOver();
        } while (steps == 0);
        state.SetIterationTime(stepSeconds / steps);
        withStarts += std::chrono::duration<double>(lastStepEnd - frameStart).count() / steps;
        restartIfOver();
    }
    game.engine->afterPhysicsStep = nullptr;
    double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["shapes"] = liveShapes(game.world());
    state.counters["box2d_us"] = timedSteps ? box2dSeconds / double(timedSteps) * 1e6 : 0.0;
    state.counters["frame_start_us"] = withStarts / n * 1e6;
    state.counters["steps/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["restarts"] = game.restarts;
    state.SetLabel(fmt::format("level {}", game.level + 1));
}
BENCHMARK(GameStep)->UseManualTime()->MinTime(1.0);

void BareStep(benchmark::State& state) {
    const int level = busiestLevel();  // before this game's engine: one engine at a time
    Game game;
    game.start(level);
    game.play(kWarmUpSeconds);
    b2World bare(game.world().GetGravity());
    copyWorld(game.world(), bare);
    game.engine.reset();  // nothing of the game runs any more
    for (auto _ : state) bare.Step(float(Engine::kFixedStep), 8, 3);
    state.counters["steps/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bodies"] = bare.GetBodyCount();
    state.SetLabel(fmt::format("level {}", level + 1));
}
BENCHMARK(BareStep)->MinTime(1.0);

void Frame(benchmark::State& state) {
    const int level = busiestLevel();  // before this game's engine: one engine at a time
    Game game;
    game.start(level);
    game.play(kWarmUpSeconds);
    for (auto _ : state) {
        Clock::time_point begin = Clock::now();
        game.engine->frame(kFrame);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        game.keepPlaying();
    }
    state.counters["restarts"] = game.restarts;
    state.SetLabel(fmt::format("level {}", game.level + 1));
}
BENCHMARK(Frame)->UseManualTime()->MinTime(1.0);

// Keeps each benchmark's time per iteration for the summary: the median when the runs are
// repeated (--benchmark_repetitions=N), else the one run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations <= 0) continue;
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            if (!median && medians_.count(r.run_name.function_name)) continue;
            if (median) medians_.insert(r.run_name.function_name);
            seconds[r.run_name.function_name] =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
    }

private:
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto get = [&](const char* name) {
        auto it = reporter.seconds.find(name);
        return it == reporter.seconds.end() ? 0.0 : it->second;
    };
    double step = get("GameStep"), bare = get("BareStep"), frame = get("Frame");
    if (step <= 0.0 || bare <= 0.0 || frame <= 0.0) return 0;  // a filtered run
    std::printf("\nlevel %d (busiest of 1-%d), bot playing:\n", busiestLevel() + 1, kLevels);
    std::printf("  (a) game physics step  %8.2f us  %9.0f steps/s  (goal >= 20000)\n", step * 1e6,
                1.0 / step);
    std::printf("  (b) bare Box2D step    %8.2f us  %9.0f steps/s\n", bare * 1e6, 1.0 / bare);
    std::printf("      (a) / (b)          %8.2f     (goal <= 2)\n", step / bare);
    std::printf("  (c) whole frame        %8.2f us  (goal < 500 us)\n", frame * 1e6);
    return 0;
}
