// The game's speed on every level, headless, with the level bot playing it from its start (and
// again from the start whenever it reaches the finish or dies). For each level:
//
//   frame     one whole frame of 0.02 s holding one physics step: input, every fixedUpdate,
//             the Box2D step, the trigger dispatch, the starts and the update pass, the routines
//             and the removals; the median of kTimedFrames frames after kWarmUpSeconds of play
//             (the median, so that a frame the machine's other work cut into counts no more)
//   bare      a bare Box2D world kept in lockstep with the game's (BareMirror): before each of
//             the game's steps it takes the game world's bodies in their state, then steps them
//             with no game code, the median of its steps; what the mirror spends taking the
//             bodies is left out of the frame
//   ratio     frame / bare: what the game adds on top of Box2D's own work
//   bot       a bot run as a player's headless run costs it: the level built from its file, then
//             played for kRunSeconds in frames of one physics step each, in steps per second
//
// The summary gives the figures against the goals: on the busy levels (those whose bare Box2D
// step takes at least half as long as the busiest one's; on light levels Box2D's share is too
// small for the ratio to mean much) the frame at most 1.5 times the bare step; the bot on level 8
// at 40,000 steps a second or more, and on the slowest level at 25,000 or more. `bench_level N`
// times level N alone.
#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "platform/Scene.h"
#include "player/Player.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace {

using namespace eb;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 3.0;  // of play before timing: enemies awake, bot running
constexpr int kTimedFrames = 1500;      // 30 s of play
constexpr double kRunSeconds = 20.0;    // of play in one bot run
constexpr int kBotRuns = 5;             // the fastest counts: the others met a busy machine
constexpr double kRatioGoal = 1.5;
constexpr double kBotGoal = 40000.0, kSlowestBotGoal = 25000.0;  // steps a second
constexpr int kBotGoalLevel = 8;
constexpr double kBusyShare = 0.5;  // of the busiest level's bare step: a busy level

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// A headless game over the real content with its save in a fresh folder.
struct Game {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    int level = 0;
    LevelBot* bot = nullptr;
    int restarts = 0;

    Game() {
        dir = std::filesystem::temp_directory_path() /
              fmt::format("eb_bench_level_{}", Clock::now().time_since_epoch().count());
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
        for (int i = 0; i <= index; ++i) base.levels[std::size_t(i)] = true;
        base.currentLevelNumber = index;
        base.goGameStatus = kGoLevel;
        base.Save();
        engine->loadSceneNow("LGAME");
        std::vector<std::string> errors;
        // A level without a route is timed with the warrior standing at its start while
        // enemies and traps play on.
        bot = LevelBot::addToLevel(*engine->scene(), index, EB_CONTENT_DIR, errors);
        if (!bot && !engine->scene()->find("Player"))
            throw std::runtime_error(errors.empty() ? "no warrior" : errors.front());
        engine->frame(kFrame);
    }

    // Back to the start once the run is over, so the bot is always playing. True on a restart.
    bool keepPlaying() {
        Player* p = Player::instance.get();
        if (p && !p->isFinish && !p->isDie && engine->scene()->name() == "LGAME") return false;
        ++restarts;
        start(level);
        return true;
    }

    void play(double secondsOfPlay) {
        for (int i = 0; i < int(secondsOfPlay / kFrame); ++i) {
            engine->frame(kFrame);
            keepPlaying();
        }
    }

    b2World& world() { return engine->scene()->physics().world(); }
};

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
    long corrections = 0;  // bodies put back where the game had moved them

private:
    // Corrects what the game changed since the last step; the rest the mirror worked out itself.
    void match(const b2Body* g, b2Body* b) {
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

struct LevelFigures {
    int level = 0;  // 1 to kLevelCount
    int shapes = 0, bodies = 0;
    double frame = 0, bare = 0;  // seconds, medians of the timed frames
    double movedPerStep = 0;     // bodies the mirror had to put where the game moved them
    double botStepsPerSecond = 0;
    int restarts = 0;
    bool route = true;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The level's frames, timed whole, against the mirror's steps of the same bodies.
void timeFrames(int index, LevelFigures& out) {
    Game game;
    game.start(index);
    game.play(kWarmUpSeconds);
    std::unique_ptr<BareMirror> mirror;
    double followSeconds = 0.0;  // inside the game's frame, taken out of its time
    std::vector<double> frames, bareSteps;
    int steps = 0;
    long moved = 0;
    auto followGame = [&] {
        if (mirror) moved += mirror->corrections;
        mirror = std::make_unique<BareMirror>(game.world().GetGravity());
        game.engine->scene()->physics().beforeBox2DStep = [&](b2World& w) {
            const auto t0 = Clock::now();
            mirror->follow(w);
            followSeconds += seconds(t0);
        };
    };
    followGame();
    game.engine->afterPhysicsStep = [&] {
        const auto t0 = Clock::now();
        bareSteps.push_back(mirror->step());
        followSeconds += seconds(t0);
        ++steps;
    };
    while (int(frames.size()) < kTimedFrames) {
        steps = 0;
        followSeconds = 0.0;
        const auto t0 = Clock::now();
        game.engine->frame(Engine::kFixedStep);
        const double spent = seconds(t0) - followSeconds;
        // A frame that held no step (the clock was slowed at the finish) is not a game frame
        // of this kind; one that held two counts their mean.
        if (steps > 0) frames.push_back(spent / steps);
        if (game.keepPlaying()) followGame();
    }
    moved += mirror->corrections;
    game.engine->afterPhysicsStep = nullptr;
    game.engine->scene()->physics().beforeBox2DStep = nullptr;
    out.shapes = liveShapes(game.world());
    out.bodies = mirror->bodies();
    out.frame = median(frames);
    out.bare = median(bareSteps);
    out.movedPerStep = double(moved) / double(bareSteps.size());
    out.restarts = game.restarts;
    out.route = game.bot != nullptr;
}

// Steps a second of a whole bot run, the level's load included; the fastest of kBotRuns.
double botRun(int index) {
    Game game;
    double best = 0.0;
    for (int run = 0; run < kBotRuns; ++run) {
        const auto t0 = Clock::now();
        game.start(index);
        const int steps = int(kRunSeconds / Engine::kFixedStep);
        for (int i = 0; i < steps; ++i) {
            game.engine->frame(Engine::kFixedStep);
            game.keepPlaying();
        }
        best = std::max(best, steps / seconds(t0));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    int only = 0;
    if (argc > 1) {
        only = std::atoi(argv[1]);
        if (only < 1 || only > kLevelCount) {
            std::fprintf(stderr, "usage: bench_level [LEVEL 1-%d]\n", kLevelCount);
            return 2;
        }
    }
    std::printf("headless, bot playing, one physics step a frame (us; bot in steps/s):\n");
    std::printf("  %5s %6s %6s %9s %9s %6s %7s %9s\n", "level", "shapes", "bodies", "frame", "bare",
                "ratio", "moved", "bot");
    std::vector<LevelFigures> levels;
    for (int index = 0; index < kLevelCount; ++index) {
        if (only && index != only - 1) continue;
        LevelFigures f;
        f.level = index + 1;
        timeFrames(index, f);
        f.botStepsPerSecond = botRun(index);
        levels.push_back(f);
        std::printf("  %5d %6d %6d %9.2f %9.2f %6.2f %7.2f %9.0f%s\n", f.level, f.shapes, f.bodies,
                    f.frame * 1e6, f.bare * 1e6, f.frame / f.bare, f.movedPerStep,
                    f.botStepsPerSecond, f.route ? "" : "  (no route)");
        std::fflush(stdout);
    }

    double busiestBare = 0.0;
    for (const auto& f : levels) busiestBare = std::max(busiestBare, f.bare);
    const LevelFigures* worstRatio = nullptr;
    const LevelFigures* slowestFrame = nullptr;
    const LevelFigures* slowestBot = nullptr;
    const LevelFigures* goalLevel = nullptr;
    for (const auto& f : levels) {
        if (f.bare >= kBusyShare * busiestBare &&
            (!worstRatio || f.frame / f.bare > worstRatio->frame / worstRatio->bare))
            worstRatio = &f;
        if (!slowestFrame || f.frame > slowestFrame->frame) slowestFrame = &f;
        if (!slowestBot || f.botStepsPerSecond < slowestBot->botStepsPerSecond) slowestBot = &f;
        if (f.level == kBotGoalLevel) goalLevel = &f;
    }
    if (!worstRatio) return 0;
    std::printf("\n");
    std::printf("worst frame / bare Box2D on the busy levels  %5.2f  (level %d; goal <= %.1f)\n",
                worstRatio->frame / worstRatio->bare, worstRatio->level, kRatioGoal);
    std::printf("slowest frame                                %5.1f us  (level %d)\n",
                slowestFrame->frame * 1e6, slowestFrame->level);
    if (goalLevel)
        std::printf("bot run, level %d, load included          %7.0f steps/s  (goal >= %.0f)\n",
                    kBotGoalLevel, goalLevel->botStepsPerSecond, kBotGoal);
    std::printf(
        "bot run, slowest level, load included       %7.0f steps/s  (level %d; goal >= "
        "%.0f)\n",
        slowestBot->botStepsPerSecond, slowestBot->level, kSlowestBotGoal);
    return 0;
}
