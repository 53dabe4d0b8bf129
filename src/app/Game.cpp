/*
 * Turns parsed options into one run of the game and returns its exit code. runGame checks the
 * options, builds the Engine and its services, loads the content, picks the language and puts any
 * chosen level or boss into the save; control then passes to a headless run, a windowed run or a
 * replay. Headless runs drive the frames themselves and move a frozen clock through the engine's
 * onDraw hook, while windowed runs hand the loop to runWindowed. The engine's Services carry the
 * data folder, clock and random source that the steps share, so these are set before the first
 * scene loads.
 */
#include "app/Game.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>

#include "app/Script.h"
#include "bosses/BossFightHud.h"
#include "bot/BossBot.h"
#include "bot/LevelBot.h"
#include "content/GameContent.h"
#include "content/ObjectLoader.h"
#include "game/Language.h"
#include "game/RunRecorder.h"
#include "game/Scenes.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/sdl/DeviceLocales.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/WindowedGame.h"
#include "run/LevelHud.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace eb {

namespace {

// Both the length of a headless frame and the amount its clock advances, so game time and
// wall-clock time stay in step.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Exit code 2 means the run could not be carried out; a replay that fails --verify gives 1, so a
// calling script can tell the two apart.
int fail(const std::string& message) {
    std::fprintf(stderr, "emberblade: %s\n", message.c_str());
    return 2;
}

// Why a picture could not be written to `file`, asked before any frame runs: its folder must
// exist and take a new file, and the name must not be a folder.
std::optional<std::string> screenshotProblem(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    // A bare name such as "shot.png" has no parent path, and an empty path is not a directory, so
    // the current folder stands in for it.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    // The error_code overload returns false on trouble instead of throwing, so an unreadable path
    // ends in a message.
    if (!fs::is_directory(folder, ec))
        return "no folder " + folder.string() + " for the screenshot";
    if (fs::is_directory(file, ec)) return "the screenshot " + file.string() + " is a folder";
    // mkstemp needs the six X's at the very end and overwrites them in place, hence a writable
    // string; afterwards probe holds the real name that unlink removes.
    std::string probe = (folder / ".emberblade-screenshot-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return "cannot write the screenshot in " + folder.string() + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

// One JSON line per traced object after each physics step.
void traceStep(Engine& engine, const std::vector<std::string>& names) {
    Scene* scene = engine.scene();
    if (!scene) return;
    for (auto& o : scene->objects()) {
        // Objects already removed can still be in the scene's list, and they get no line.
        if (o->removed()) continue;
        bool wanted = false;
        // A wanted entry matches either the object's name or its tag, so one tag can trace a whole
        // group; an object matched by several entries still gives one line.
        for (auto& n : names) wanted = wanted || o->name == n || o->tag == n;
        if (!wanted) continue;
        // ordered_json keeps the keys in the order they are added, so each line reads t, name,
        // pos, vel, scaleX, active, anim.
        nlohmann::ordered_json j;
        j["t"] = engine.time();
        j["name"] = o->name;
        Vec2 p = o->transform().position();
        j["pos"] = {p.x, p.y};
        // Stays zero for an object without a Rigidbody2D, so "vel" is present in every line;
        // "anim" is likewise an empty object without an Animator.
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
    return s && (s->name() == scenes::kLevel || s->name() == scenes::kBossFight);
}

FrontEndPaths frontEndPaths() {
    FrontEndPaths paths;
    paths.content = contentRoot();
    return paths;
}

// Opens levels 1 to `level` in the save and makes `level` the one played, as choosing it on
// the level map would (without the stamina).
void chooseLevel(Engine& engine, int level) {
    // A throwaway scene whose one object carries a SaveState: loading it is what makes
    // SaveState::instance available before any real scene is up.
    engine.scenes().add("ChooseLevel",
                        [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
    engine.loadSceneNow("ChooseLevel");
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    // Levels are counted from 1 on the command line and from 0 in the save: level 8 opens entries
    // 0 to 7 and sets currentLevelNumber to 7. The caller has checked the range, which keeps the
    // index within kLevelCount.
    for (int i = 0; i < level; ++i) base->levels[std::size_t(i)] = true;
    base->currentLevelNumber = level - 1;
    base->goGameStatus = kGoLevel;
    base->Save();
}

// Makes boss `boss` (1 to kBossCount) the one fought, as paying for it on the boss selection would
// (without the keys).
void chooseBoss(Engine& engine, int boss) {
    engine.scenes().add("ChooseBoss",
                        [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
    engine.loadSceneNow("ChooseBoss");
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    // The save counts bosses from 0, so boss 1 is stored as 0.
    base->currentBossNumber = boss - 1;
    base->goGameStatus = kGoBoss;
    base->Save();
}

// Loads the first scene, adds the bot if asked, runs the script and then the remaining frames, and
// only then takes the picture and prints the state, so both show the end of the run.
int runHeadless(Engine& engine, const GameOptions& options, const std::optional<Script>& script,
                const std::string& first) {
    Services& services = engine.services();
    // A headless run is repeatable: its clock moves with the frames only.
    engine.onDraw = [&services] {
        // The cast cuts 1/60 s down to whole clock ticks; runGame has frozen the clock, so it does
        // not also follow real time.
        services.clock.advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(kFrameSeconds)));
    };
    engine.loadSceneNow(first);
    // The bot joins a scene that is already loaded. runGame lets a bot through only with a level
    // or a boss, so the other branch can read options.level without a check.
    if (options.bot && options.boss) {
        BossBot::addToFight(*engine.scene());
    } else if (options.bot) {
        std::vector<std::string> errors;
        LevelBot::addToLevel(*engine.scene(), *options.level - 1, contentRoot(), errors);
        for (const auto& e : errors) spdlog::error("bot: {}", e);
        if (!errors.empty())
            return fail("the bot cannot play level " + std::to_string(*options.level));
    }

    // A negative number means that no frame count was given.
    long budget = options.frames;
    long ran = 0;
    if (script) ran = runScript(engine, *script, budget);
    // Without a count, a script decides the length and a plain run lasts one frame. Frames the
    // script ran count towards the budget: with 100 asked for and 40 run by the script, the loop
    // below adds 60.
    long total = budget >= 0 ? budget : (script ? ran : 1);
    for (; ran < total && !services.quitRequested(); ++ran) engine.frame(kFrameSeconds);

    if (options.screenshot) {
        OffscreenCanvas canvas(options.width, options.height, frontEndPaths());
        canvas.draw(engine);
        if (!canvas.ok() || !canvas.writePng(*options.screenshot))
            return fail("cannot write the screenshot " + options.screenshot->string());
    }
    // The state is printed as a single line of JSON; the replace handler puts a substitute
    // character for invalid UTF-8, where the default handler would throw.
    if (options.printState) {
        if (SaveState* base = SaveState::instance.get())
            std::cout << base->toJson().dump(-1, ' ', false,
                                             nlohmann::json::error_handler_t::replace)
                      << '\n';
        else
            return fail("the scene \"" + first + "\" holds no save state to print");
    }
    return 0;
}

// Says how a replay came out; with --verify, 0 only when it ended exactly as recorded.
int replayVerdict(const RunReplay& replay, bool verify) {
    const RunRecord& r = replay.record();
    std::string why;
    // The comparison also fills in why, which is used only when the replay differs.
    const bool same = replay.matchesRecord(why);
    const ReplayOutcome& o = replay.outcome();
    const std::string end =
        o.finished ? fmt::format("finished in {:.2f} s", o.seconds) : std::string("not finished");
    if (same) {
        std::fprintf(stderr, "emberblade: replay of %s: %s, %llu frames, as recorded\n",
                     r.title().c_str(), end.c_str(),
                     static_cast<unsigned long long>(replay.framesPlayed()));
        return 0;
    }
    std::fprintf(stderr, "emberblade: replay of %s: %s; NOT as recorded: %s\n", r.title().c_str(),
                 end.c_str(), why.c_str());
    // Without --verify a difference is reported but the run still counts as a success.
    return verify ? 1 : 0;
}

// Like runHeadless, but the replay sets up its own start instead of a named scene being loaded,
// and the exit code comes from the comparison with the record.
int runHeadlessReplay(Engine& engine, const GameOptions& options, RunReplay& replay) {
    Services& services = engine.services();
    engine.onDraw = [&services] {
        services.clock.advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(kFrameSeconds)));
    };
    replay.start();
    // Without a frame count the record's own length is the limit, so a replay that never reports
    // being done still ends.
    const long limit = options.frames >= 0 ? options.frames : long(replay.record().frames.size());
    for (long ran = 0; ran < limit && !replay.done() && !services.quitRequested(); ++ran)
        engine.frame(kFrameSeconds);
    if (options.screenshot) {
        OffscreenCanvas canvas(options.width, options.height, frontEndPaths());
        canvas.draw(engine);
        if (!canvas.ok() || !canvas.writePng(*options.screenshot))
            return fail("cannot write the screenshot " + options.screenshot->string());
    }
    if (options.printState) {
        // A missing save state is no failure here, unlike in runHeadless: the verdict below must
        // still be given.
        if (SaveState* base = SaveState::instance.get())
            std::cout << base->toJson().dump(-1, ' ', false,
                                             nlohmann::json::error_handler_t::replace)
                      << '\n';
    }
    return replayVerdict(replay, options.verify);
}

// The command line's language, else (in a window) the player's choice, else the device's.
// Headless runs stay in English so that scripts and pictures do not change with the machine.
std::string startingLanguage(const GameOptions& options, bool headless,
                             const std::filesystem::path& dataDir) {
    // An unknown language on the command line ends in English at once; it does not fall through to
    // the player's or the device's choice.
    if (options.language) {
        if (std::optional<std::string> code = matchLanguage(*options.language)) return *code;
        spdlog::warn("--language: the game has no language \"{}\"; it shows its texts in English",
                     *options.language);
        return kEnglish;
    }
    if (headless) return kEnglish;
    if (std::optional<std::string> chosen = savedLanguage(dataDir)) {
        spdlog::info("language: {}, the player's choice", *chosen);
        return *chosen;
    }
    const std::string device = languageFromDevice(devicePreferredLocales());
    spdlog::info("language: {}, the device's", device);
    return device;
}

int runInWindow(Engine& engine, const GameOptions& options, const std::string& first,
                RunReplay* replay) {
    // Replaces the seed runGame took from the options, so windowed runs differ from one another;
    // it comes before the first scene loads, so that scene already draws from the new seed.
    engine.services().random.seed(std::random_device{}());
    if (replay)
        replay->start();
    else
        engine.loadSceneNow(first);
    WindowOptions window;
    window.paths = frontEndPaths();
    window.dataDir = engine.services().persistentDataPath;
    window.width = options.width;
    window.height = options.height;
    window.frames = options.frames;
    window.onFocusLost = [&engine] { engine.appWentAway(); };
    // A fight cannot go on without the gamepad it is played with.
    window.onGamepadLost = [&engine] { engine.appWentAway(); };
    // An ordinary run leaves keepGoing unset; only a replay decides for itself when the window
    // closes.
    if (replay) {
        // The window closes a moment after the last recorded frame.
        window.keepGoing = [replay, held = 0]() mutable {
            constexpr int kFramesShownAfterEnd = 90;
            // The short circuit means held starts counting only once the replay is done. The next
            // 89 calls return true and the 90th returns false. The count lives in the lambda
            // itself, hence mutable.
            return !replay->done() || ++held < kFramesShownAfterEnd;
        };
    }
    const int status = runWindowed(engine, window);
    // The larger code wins, so a window status of 2 is not hidden by a matching replay's 0, and a
    // failed --verify still gives 1 after a window that closed normally.
    return replay ? std::max(status, replayVerdict(*replay, options.verify)) : status;
}

}  // namespace

// A phone sending the game to the background: pause as the pause button does, and save.
void pauseForBackground(Engine& engine) {
    // Outside levels and boss fights this does nothing at all, not even save.
    if (!isFightScene(engine)) return;
    // A time scale of 0 means the game already stands still, so no menu is opened over what is
    // showing; the save below happens either way.
    if (engine.timeScale() > 0.0f) {
        // Straight to the pause menu: the pause key would close an open panel first.
        if (LevelHud* menu = LevelHud::instance.get())
            menu->OpenPauseMenu();
        else if (BossFightHud* fightMenu = BossFightHud::instance.get())
            fightMenu->OpenPauseMenu();
    }
    if (SaveState* base = SaveState::instance.get()) base->Save();
}

// Accepts plain digits only: no sign, space or empty text. Leading zeros are allowed within the 20
// characters, which is the length of the largest 64-bit number.
std::optional<std::uint64_t> parseWholeNumber(std::string_view text, std::uint64_t max) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = std::uint64_t(c - '0');
        // Tests before multiplying, so value cannot overflow. With max 8192, "8193" reaches value
        // 819 and digit 3; (8192 - 3) / 10 is 818, so it is refused, while "8192" gives 819 and
        // passes.
        if (value > (max - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Reads sizes such as "1280x720". Width and height are written only when both are valid, so a
// refused text leaves the caller's values alone.
bool parseScreenSize(const std::string& text, int& width, int& height) {
    constexpr std::uint64_t kMin = 16, kMax = 8192;
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // The upper limit is enforced by the parser and the lower one below. A second x, as in
    // "1280x720x2", lands in the height part and is refused as a non-digit.
    const auto w = parseWholeNumber(std::string_view(text).substr(0, x), kMax);
    const auto h = parseWholeNumber(std::string_view(text).substr(x + 1), kMax);
    if (!w || !h || *w < kMin || *h < kMin) return false;
    width = int(*w);
    height = int(*h);
    return true;
}

std::optional<std::chrono::system_clock::time_point> parseLocalTime(const std::string& text) {
    // Exactly YYYY-MM-DDTHH:MM:SS, digits where digits belong.
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    // Equal lengths make it valid to index text by positions in kShape.
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    // The shape check has proved these positions to be digits, and 9999 covers the longest field
    // of four, so the result can be dereferenced without a test.
    auto field = [&](std::size_t at, std::size_t length) {
        return int(*parseWholeNumber(std::string_view(text).substr(at, length), 9999));
    };
    std::tm tm{};
    tm.tm_year = field(0, 4) - 1900;
    tm.tm_mon = field(5, 2) - 1;
    tm.tm_mday = field(8, 2);
    tm.tm_hour = field(11, 2);
    tm.tm_min = field(14, 2);
    tm.tm_sec = field(17, 2);
    // A negative value leaves it to mktime to work out whether daylight saving time applies on
    // that date.
    tm.tm_isdst = -1;
    // mktime rewrites its argument, so the fields as typed are kept for the comparison.
    const std::tm asked = tm;
    if (asked.tm_year + 1900 < kEarliestClockYear || asked.tm_year + 1900 > kLatestClockYear)
        return std::nullopt;
    const std::time_t t = std::mktime(&tm);
    // mktime moves a day or hour that does not exist (2026-02-30, 25:00) onto a real one.
    if (t == std::time_t(-1)) return std::nullopt;
    // February 30 comes back as a day in March and 25:00 as 01:00 on the next day, so a changed
    // field betrays an impossible date. The hour is not compared: a clock change may shift it on a
    // real day.
    if (tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday ||
        tm.tm_min != asked.tm_min || tm.tm_sec != asked.tm_sec)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

int runGame(const GameOptions& options) {
    // A screenshot implies a headless run, as it is drawn on an offscreen canvas.
    bool headless = options.headless || options.screenshot;
    if (options.script && !std::filesystem::exists(*options.script))
        return fail("no script file " + options.script->string());
    std::optional<Script> script;
    if (options.script) {
        std::string error;
        script = Script::load(*options.script, error);
        if (!script) return fail(error);
    }
    if (options.screenshot)
        if (auto problem = screenshotProblem(*options.screenshot)) return fail(*problem);
    std::optional<std::chrono::system_clock::time_point> clockStart;
    if (options.clock) {
        clockStart = parseLocalTime(*options.clock);
        if (!clockStart)
            return fail("--clock wants a local time YYYY-MM-DDTHH:MM:SS from the year " +
                        std::to_string(kEarliestClockYear) + " to " +
                        std::to_string(kLatestClockYear) + ", not " + *options.clock);
    }

    // Messages go to stderr so that --print-state and --trace own stdout.
    // (Made afresh each time: the tests run the game more than once in one process.)
    spdlog::drop("emberblade");
    // stderr_color_mt registers the logger's name and throws if it is taken, which is why the old
    // one is dropped first.
    spdlog::set_default_logger(spdlog::stderr_color_mt("emberblade"));

    Engine engine;
    engine.screenWidth = options.width;
    engine.screenHeight = options.height;
    Services& services = engine.services();
    services.random.seed(options.seed);
    services.persistentDataPath = options.dataDir ? *options.dataDir : defaultPersistentDataPath();
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(services.persistentDataPath, ec);
    if (ec)
        return fail("cannot use the data folder " + services.persistentDataPath.string() + ": " +
                    ec.message());
    if (headless) services.clock.freeze();
    if (clockStart) services.clock.set(*clockStart);

    // Content errors are logged but do not stop the run.
    for (auto& e : setupGameContent(engine)) spdlog::error("{}", e);
    // Comes after the data folder is set, because the player's saved choice is read from there.
    showLanguage(startingLanguage(options, headless, services.persistentDataPath));
    if (options.level) {
        if (*options.level < 1 || *options.level > kLevelCount)
            return fail(fmt::format("--level wants a level from 1 to {}", kLevelCount));
        if (!options.dataDir) return fail("--level changes a save: give it a --data-dir");
        chooseLevel(engine, *options.level);
    }
    if (options.boss) {
        if (*options.boss < 1 || *options.boss > kBossCount)
            return fail(fmt::format("--boss wants a boss from 1 to {}", kBossCount));
        if (options.level) return fail("--boss and --level exclude each other");
        if (!options.dataDir) return fail("--boss changes a save: give it a --data-dir");
        chooseBoss(engine, *options.boss);
    }
    if (options.replay &&
        (options.level || options.boss || options.bot || options.script || !options.scene.empty()))
        return fail(
            "--replay plays its record alone: no --level, --boss, --bot, --script or "
            "--scene with it");
    if (options.verify && !options.replay) return fail("--verify checks a --replay");
    if (options.bot && !((options.level || options.boss) && headless))
        return fail("--bot wants --headless and --level or --boss");
    // An explicit scene wins over the one that --level or --boss implies.
    std::string first = !options.scene.empty() ? options.scene
                        : options.level        ? kLevelScene
                        : options.boss         ? kBossScene
                                               : kFirstScene;
    if (!engine.scenes().contains(first)) return fail("unknown scene \"" + first + "\"");
    // The hook is set only when something is traced. It holds references to engine and options,
    // both of which outlive the run.
    if (!options.trace.empty())
        engine.afterPhysicsStep = [&engine, &options] { traceStep(engine, options.trace); };
    engine.onAppAway = [&engine] { pauseForBackground(engine); };
    if (options.replay) {
        std::string error;
        auto record = RunRecord::load(*options.replay, error);
        if (!record) return fail("cannot replay " + error);
        auto replay = RunReplay::prepare(engine, std::move(*record), error);
        if (!replay) return fail(options.replay->string() + ": " + error);
        // Both replay paths return before the recorder below exists, so a replay is not itself
        // recorded.
        if (headless) return runHeadlessReplay(engine, options, *replay);
        return runInWindow(engine, options, first, replay.get());
    }
    // Every level and boss run is recorded beside the save.
    RunRecorder recorder(engine);
    // The recorder is created before either path loads its first scene, and finish is called
    // whatever the status.
    const int status = headless ? runHeadless(engine, options, script, first)
                                : runInWindow(engine, options, first, nullptr);
    recorder.finish();
    return status;
}

}  // namespace eb
