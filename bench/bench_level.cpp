// The game's speed on a real level: the busiest of the 24 levels (most bodies and colliders in
// play), headless, with the level bot playing it from its start (and again from the start
// whenever it reaches the finish or dies). Four figures from the same level:
//
//   GameStep   one physics step of the whole game: every fixedUpdate, the Box2D step and the
//              trigger dispatch, timed inside a real frame of 0.02 s from the first fixedUpdate
//              of the step to the end of its trigger dispatch; "box2d_us" is the b2World::Step
//              inside it, "frame_start_us" the same step timed from the start of its frame (the
//              input pass and the pass that starts new components included)
//              "bare_us" is a bare Box2D world kept in lockstep with the game's (BareMirror):
//              before each game step it takes the game world's bodies in their state, then
//              it steps them with no game code
//   Frame      a whole frame of 1/60 s without drawing (engine.frame)
//   BotRun     the level loaded and played for 20 s in frames of one physics step each:
//              whole frames per second, the load included
//
// The summary after the table gives the figures and the goals: a game step at most twice a
// bare one, a frame under 0.5 ms, 40,000 steps a second for a bot run with its load.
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
#include "state/SaveState.h"

namespace {

using namespace eb;
using Clock = std::chrono::steady_clock;

constexpr int kLevels = 24;
constexpr double kRunSeconds = 20.0;  // of play in one bot run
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
                             [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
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
        SaveState& base = *SaveState::instance;
        base.currentLevelNumber = index;
        base.goGameStatus = 1;
        base.Save();
        engine->loadSceneNow("LGAME");
        std::vector<std::string> errors;
        // A level without a route yet is timed with the warrior standing at its start while
        // enemies and traps play on.
        bot = LevelBot::addToLevel(*engine->scene(), index, EB_CONTENT_DIR, errors);
        if (!bot && !engine->scene()->find("Player"))
            throw std::runtime_error(errors.empty() ? "no warrior" : errors.front());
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

// A bare Box2D world kept in lockstep with the game's: right before each of the game's Box2D
// steps it takes the same bodies, fixtures, positions and velocities (bodies that came or went,
// or whose fixtures changed, are made again; the rest are only corrected where the game moved
// them), then it takes the same step with no game code. The game decides which layers meet in
// a contact filter of its own; the mirror gets the same pairs as Box2D's plain category and mask
// bits (one bit for each layer in use, at most 16).
class BareMirror {
public:
    explicit BareMirror(b2Vec2 gravity) : world_(gravity) {}

    void follow(b2World& game) {
        world_.SetAllowSleeping(game.GetAllowSleeping());
        // A layer met for the first time last pass changed the masks: everything is made again.
        const bool remake = remakeAll_;
        remakeAll_ = false;
        std::set<const b2Body*> seen;
        // Box2D puts a new body (and a new fixture) at the head of its list; going from the
        // tail keeps the mirror's lists, and so its solver's order, the same as the game's.
        std::vector<b2Body*> order;
        for (b2Body* g = game.GetBodyList(); g; g = g->GetNext()) order.push_back(g);
        for (auto gi = order.rbegin(); gi != order.rend(); ++gi) {
            b2Body* g = *gi;
            if (!g->IsEnabled()) continue;
            seen.insert(g);
            auto it = twins_.find(g);
            if (it != twins_.end() && (remake || !sameFixtures(g, it->second))) {
                world_.DestroyBody(it->second);
                twins_.erase(it);
                it = twins_.end();
            }
            if (it == twins_.end())
                twins_[g] = copyBody(game, g);
            else
                match(g, it->second);
        }
        for (auto it = twins_.begin(); it != twins_.end();) {
            if (seen.count(it->first)) {
                ++it;
                continue;
            }
            world_.DestroyBody(it->second);
            it = twins_.erase(it);
        }
    }

    double step() {
        const auto t0 = Clock::now();
        world_.Step(float(Engine::kFixedStep), 8, 3);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }

    int bodies() const { return world_.GetBodyCount(); }

private:
    b2Filter filterOf(b2World& game, b2Fixture* f) {
        b2Filter filter = f->GetFilterData();
        const int layer = layerOf(f);
        if (layer < 0) return filter;
        if (!bitOf_.count(layer)) {
            if (bitOf_.size() >= 16) return filter;
            bitOf_.emplace(layer, int(bitOf_.size()));
            remakeAll_ = true;  // the other fixtures' masks grow by the new layer: next pass
        }
        (void)game;
        const PhysicsLayers& layers = PhysicsLayers::get();
        filter.categoryBits = std::uint16_t(1u << bitOf_[layer]);
        filter.maskBits = 0;
        for (auto [other, bit] : bitOf_)
            if (layers.collides(layer, other)) filter.maskBits |= std::uint16_t(1u << bit);
        return filter;
    }

    static bool sameShape(const b2Fixture* a, const b2Fixture* b) {
        if (a->GetType() != b2Shape::e_polygon || b->GetType() != b2Shape::e_polygon)
            return a->GetType() == b->GetType();
        auto* pa = static_cast<const b2PolygonShape*>(a->GetShape());
        auto* pb = static_cast<const b2PolygonShape*>(b->GetShape());
        if (pa->m_count != pb->m_count) return false;
        for (int i = 0; i < pa->m_count; ++i)
            if (!(pa->m_vertices[i] == pb->m_vertices[i])) return false;
        return true;
    }

    static bool sameFixtures(const b2Body* g, const b2Body* b) {
        const b2Fixture* fg = g->GetFixtureList();
        const b2Fixture* fb = b->GetFixtureList();
        for (; fg && fb; fg = fg->GetNext(), fb = fb->GetNext())
            if (fg->IsSensor() != fb->IsSensor() || !sameShape(fg, fb)) return false;
        return !fg && !fb && g->GetType() == b->GetType();
    }

    b2Body* copyBody(b2World& game, b2Body* src) {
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
        b2Body* dst = world_.CreateBody(&def);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto fi = fixtures.rbegin(); fi != fixtures.rend(); ++fi) {
            b2Fixture* f = *fi;
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = filterOf(game, f);
            dst->CreateFixture(&fd);
        }
        b2MassData mass;
        src->GetMassData(&mass);
        dst->SetMassData(&mass);
        return dst;
    }

public:
    static inline long corrections = 0;  // bodies put back where the game has them

private:
    // Corrects what the game changed since the last step; the rest the mirror worked out itself.
    static void match(const b2Body* g, b2Body* b) {
        if (!(g->GetPosition() == b->GetPosition()) || g->GetAngle() != b->GetAngle()) {
            b->SetTransform(g->GetPosition(), g->GetAngle());
            ++corrections;
        }
        if (!(g->GetLinearVelocity() == b->GetLinearVelocity()))
            b->SetLinearVelocity(g->GetLinearVelocity());
        if (g->GetAngularVelocity() != b->GetAngularVelocity())
            b->SetAngularVelocity(g->GetAngularVelocity());
        if (g->GetGravityScale() != b->GetGravityScale()) b->SetGravityScale(g->GetGravityScale());
        if (g->GetLinearDamping() != b->GetLinearDamping())
            b->SetLinearDamping(g->GetLinearDamping());
        if (g->IsAwake() != b->IsAwake()) b->SetAwake(g->IsAwake());
    }

    b2World world_;
    std::map<const b2Body*, b2Body*> twins_;
    std::map<int, int> bitOf_;  // layer -> category bit
    bool remakeAll_ = false;
};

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
    std::unique_ptr<BareMirror> mirror;
    double followSeconds = 0.0;  // inside the game's step, taken out of its time
    auto followGame = [&] {
        mirror = std::make_unique<BareMirror>(game.world().GetGravity());
        game.engine->scene()->physics().beforeBox2DStep = [&](b2World& w) {
            const auto t0 = Clock::now();
            mirror->follow(w);
            followSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        };
    };
    followGame();
    Clock::time_point frameStart, lastStepEnd;
    int steps = 0;
    double stepSeconds = 0.0;   // this frame's steps, each from its first fixedUpdate
    double box2dSeconds = 0.0;  // the Box2D part of the timed steps
    double bareSeconds = 0.0;   // the mirror's steps, from the same states
    double withStarts = 0.0;    // from the frame's start to the end of its last step
    long timedSteps = 0;
    game.engine->afterPhysicsStep = [&] {
        lastStepEnd = Clock::now();
        stepSeconds +=
            std::chrono::duration<double>(lastStepEnd - StepStart::at).count() - followSeconds;
        followSeconds = 0.0;
        ++steps;
        box2dSeconds += game.engine->scene()->physics().lastBox2DSeconds;
        bareSeconds += mirror->step();
        ++timedSteps;
    };
    auto restartIfOver = [&] {
        int before = game.restarts;
        game.keepPlaying();
        if (game.restarts != before) {
            addClock();
            followGame();
        }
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
    game.engine->scene()->physics().beforeBox2DStep = nullptr;
    double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double stepCount = double(std::max(timedSteps, 1L));
    state.counters["shapes"] = liveShapes(game.world());
    state.counters["bodies"] = mirror->bodies();
    state.counters["box2d_us"] = box2dSeconds / stepCount * 1e6;
    state.counters["bare_us"] = bareSeconds / stepCount * 1e6;
    state.counters["moved/step"] = double(BareMirror::corrections) / stepCount;
    state.counters["frame_start_us"] = withStarts / n * 1e6;
    state.counters["restarts"] = game.restarts;
    state.SetLabel(fmt::format("level {}{}", game.level + 1, game.bot ? "" : ", no route"));
}
BENCHMARK(GameStep)->UseManualTime()->MinTime(1.0);

// What a headless run of the bot costs as a whole: the level built from its file, then played
// for kRunSeconds in frames of exactly one physics step each, so that steps per second count
// every frame with everything in it (the level's load included).
void BotRun(benchmark::State& state) {
    const int level = busiestLevel();
    Game game;
    long steps = 0;
    for (auto _ : state) {
        game.start(level);
        for (int i = 0; i < int(kRunSeconds / Engine::kFixedStep); ++i) {
            game.engine->frame(Engine::kFixedStep);
            ++steps;
            game.keepPlaying();
        }
    }
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    state.SetLabel(fmt::format("level {}", level + 1));
}
BENCHMARK(BotRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
    std::map<std::string, std::map<std::string, double>> counters;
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
            for (const auto& [name, counter] : r.counters)
                counters[r.run_name.function_name][name] = counter.value;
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
    auto counter = [&](const char* bench, const char* name) {
        auto it = reporter.counters.find(bench);
        if (it == reporter.counters.end()) return 0.0;
        auto c = it->second.find(name);
        return c == it->second.end() ? 0.0 : c->second;
    };
    const double step = get("GameStep"), bare = counter("GameStep", "bare_us") * 1e-6;
    const double frame = get("Frame"), botRun = counter("BotRun", "steps/s");
    if (step <= 0.0 || bare <= 0.0 || frame <= 0.0 || botRun <= 0.0) return 0;  // a filtered run
    std::printf("\nlevel %d (busiest of 1-%d), bot playing:\n", busiestLevel() + 1, kLevels);
    std::printf("  (a) game physics step  %8.2f us  %9.0f steps/s\n", step * 1e6, 1.0 / step);
    std::printf("  (b) bare Box2D step    %8.2f us  %9.0f steps/s  (the same states, lockstep)\n",
                bare * 1e6, 1.0 / bare);
    std::printf("      (a) / (b)          %8.2f     (goal <= 2)\n", step / bare);
    std::printf("  (c) whole frame        %8.2f us  (goal < 500 us)\n", frame * 1e6);
    std::printf("  (d) bot run, load included  %9.0f steps/s  (goal >= 40000)\n", botRun);
    return 0;
}
