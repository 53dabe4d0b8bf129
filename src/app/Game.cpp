#include "app/Game.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>

#include "app/Script.h"
#include "bot/LevelBot.h"
#include "content/GameContent.h"
#include "content/ObjectLoader.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/WindowedGame.h"
#include "run/GPMenu.h"
#include "state/Base.h"

namespace eb {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

int fail(const std::string& message) {
    std::fprintf(stderr, "emberblade: %s\n", message.c_str());
    return 2;
}

std::optional<std::chrono::system_clock::time_point> parseLocalTime(const std::string& s) {
    std::tm tm{};
    if (std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6)
        return std::nullopt;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == -1) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

// One JSON line per traced object after each physics step.
void traceStep(Engine& engine, const std::vector<std::string>& names) {
    Scene* scene = engine.scene();
    if (!scene) return;
    for (auto& o : scene->objects()) {
        if (o->removed()) continue;
        bool wanted = false;
        for (auto& n : names) wanted = wanted || o->name == n || o->tag == n;
        if (!wanted) continue;
        nlohmann::ordered_json j;
        j["t"] = engine.time();
        j["name"] = o->name;
        Vec2 p = o->transform().position();
        j["pos"] = {p.x, p.y};
        Vec2 v{};
        if (auto* rb = o->getComponent<Rigidbody2D>()) v = rb->velocity();
        j["vel"] = {v.x, v.y};
        j["scaleX"] = o->transform().localScale().x;
        j["active"] = o->activeInHierarchy();
        if (auto* a = o->getComponent<Animator>())
            j["anim"] = a->parameters();
        else
            j["anim"] = nlohmann::json::object();
        std::cout << j.dump() << '\n';
    }
}

// The levels and boss fights, where leaving the app pauses the game.
bool isFightScene(const Engine& engine) {
    const Scene* s = engine.scene();
    return s && (s->name() == "LGAME" || s->name() == "BGAME");
}

// A phone sending the game to the background: pause as the pause button does, and save.
void pauseAndSave(Engine& engine) {
    if (!isFightScene(engine)) return;
    if (engine.timeScale() > 0.0f) {
        // Straight to the pause menu: the pause key would close an open panel first.
        if (GPMenu* menu = GPMenu::instance.get()) {
            menu->OpenPauseMenu();
        } else {
            engine.input().queueControl("Pause", true);
            engine.input().queueControl("Pause", false);
        }
    }
    if (Base* base = Base::instance.get()) base->Save();
}

FrontEndPaths frontEndPaths() {
    FrontEndPaths paths;
    paths.content = contentRoot();
    return paths;
}

// Opens levels 1 to `level` in the save and makes `level` the one played, as choosing it on
// the level map would (without the stamina).
void chooseLevel(Engine& engine, int level) {
    engine.scenes().add("ChooseLevel",
                        [](Scene& s) { s.createObject("Base").addComponent<Base>(); });
    engine.loadSceneNow("ChooseLevel");
    Base* base = Base::instance.get();
    if (!base) return;
    for (int i = 0; i < level; ++i) base->levels[std::size_t(i)] = true;
    base->currentLevelNumber = level - 1;
    base->goGameStatus = kGoLevel;
    base->Save();
}

// Makes boss `boss` (1 to 3) the one fought, as paying for it on the boss selection would
// (without the keys).
void chooseBoss(Engine& engine, int boss) {
    engine.scenes().add("ChooseBoss",
                        [](Scene& s) { s.createObject("Base").addComponent<Base>(); });
    engine.loadSceneNow("ChooseBoss");
    Base* base = Base::instance.get();
    if (!base) return;
    base->currentBossNumber = boss - 1;
    base->goGameStatus = kGoBoss;
    base->Save();
}

int runHeadless(Engine& engine, const GameOptions& options, const std::optional<Script>& script,
                const std::string& first) {
    Services& services = engine.services();
    // A headless run is repeatable: its clock moves with the frames only.
    engine.onDraw = [&services] {
        services.clock.advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(kFrameSeconds)));
    };
    engine.loadSceneNow(first);
    if (options.bot) {
        std::vector<std::string> errors;
        LevelBot::addToLevel(*engine.scene(), *options.level - 1, contentRoot(), errors);
        for (const auto& e : errors) spdlog::error("bot: {}", e);
        if (!errors.empty())
            return fail("the bot cannot play level " + std::to_string(*options.level));
    }

    long budget = options.frames;
    long ran = 0;
    if (script) ran = runScript(engine, *script, budget);
    long total = budget >= 0 ? budget : (script ? ran : 1);
    for (; ran < total && !services.quitRequested(); ++ran) engine.frame(kFrameSeconds);

    if (options.screenshot) {
        OffscreenCanvas canvas(options.width, options.height, frontEndPaths());
        canvas.draw(engine);
        if (!canvas.ok() || !canvas.writePng(*options.screenshot))
            return fail("cannot write the screenshot " + options.screenshot->string());
    }
    if (options.printState) {
        if (Base* base = Base::instance.get())
            std::cout << base->toJson().dump() << '\n';
        else
            return fail("the scene \"" + first + "\" holds no save state to print");
    }
    return 0;
}

int runInWindow(Engine& engine, const GameOptions& options, const std::string& first) {
    engine.services().random.seed(std::random_device{}());
    engine.loadSceneNow(first);
    WindowOptions window;
    window.paths = frontEndPaths();
    window.dataDir = engine.services().persistentDataPath;
    window.width = options.width;
    window.height = options.height;
    window.onFocusLost = [&engine] { pauseAndSave(engine); };
    return runWindowed(engine, window);
}

}  // namespace

bool parseScreenSize(const std::string& text, int& width, int& height) {
    constexpr int kMin = 16, kMax = 8192;
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x') return false;
    if (w < kMin || w > kMax || h < kMin || h > kMax) return false;
    width = w;
    height = h;
    return true;
}

int runGame(const GameOptions& options) {
    bool headless = options.headless || options.screenshot;
    if (options.script && !std::filesystem::exists(*options.script))
        return fail("no script file " + options.script->string());
    std::optional<Script> script;
    if (options.script) {
        std::string error;
        script = Script::load(*options.script, error);
        if (!script) return fail(error);
    }
    std::optional<std::chrono::system_clock::time_point> clockStart;
    if (options.clock) {
        clockStart = parseLocalTime(*options.clock);
        if (!clockStart) return fail("--clock wants YYYY-MM-DDTHH:MM:SS, not " + *options.clock);
    }

    // Messages go to stderr so that --print-state and --trace own stdout.
    spdlog::set_default_logger(spdlog::stderr_color_mt("emberblade"));

    Engine engine;
    engine.screenWidth = options.width;
    engine.screenHeight = options.height;
    Services& services = engine.services();
    services.random.seed(options.seed);
    services.persistentDataPath = options.dataDir ? *options.dataDir : defaultPersistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(services.persistentDataPath, ec);
    if (ec)
        return fail("cannot use the data folder " + services.persistentDataPath.string() + ": " +
                    ec.message());
    if (headless) services.clock.freeze();
    if (clockStart) services.clock.set(*clockStart);

    for (auto& e : setupGameContent(engine)) spdlog::error("{}", e);
    if (options.level) {
        if (*options.level < 1 || *options.level > int(GameData::LevelFlags{}.size()))
            return fail("--level wants a level from 1 to 24");
        if (!options.dataDir) return fail("--level changes a save: give it a --data-dir");
        chooseLevel(engine, *options.level);
    }
    if (options.boss) {
        if (*options.boss < 1 || *options.boss > 3) return fail("--boss wants a boss from 1 to 3");
        if (options.level) return fail("--boss and --level exclude each other");
        if (!options.dataDir) return fail("--boss changes a save: give it a --data-dir");
        chooseBoss(engine, *options.boss);
    }
    if (options.bot && !(options.level && headless))
        return fail("--bot wants --headless and --level");
    std::string first = !options.scene.empty() ? options.scene
                        : options.level        ? kLevelScene
                        : options.boss         ? kBossScene
                                               : kFirstScene;
    if (!engine.scenes().contains(first)) return fail("unknown scene \"" + first + "\"");
    if (!options.trace.empty())
        engine.afterPhysicsStep = [&engine, &options] { traceStep(engine, options.trace); };
    if (headless) return runHeadless(engine, options, script, first);
    return runInWindow(engine, options, first);
}

}  // namespace eb
