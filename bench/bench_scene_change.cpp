// What the player waits for when the game starts and when a level opens, in a real window with
// sound (without a display the bench starts itself again under Xvfb, UnderXvfb.h; SDL's dummy
// audio device stands in for a sound card when the machine has none, SDL_mixer mixing into it
// as it would into a real one):
//
//   cold start  the game started as a process, `emberblade --scene PUBLIC --frames 1`, from the
//               moment it is started to its line saying the first hub frame is on screen; beside
//               it, in turns in the same run, a bare SDL program (bare/BareStart.cpp) that only
//               opens a window, its renderer and the audio device and presents one frame. The
//               figure is the game's median minus the bare program's: what the game itself adds
//   LOAD -> level  in one running game: the frame in which the loading scene hands over to
//               level kLevel (the level built) and that level's first frame, both drawn and
//               presented
//
// Goals: the cold start at most 40 ms more than the bare program's; LOAD -> level under 25 ms.
#include <SDL.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UnderXvfb.h"
#include "content/GameContent.h"
#include "content/ObjectLoader.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/sdl/ClipBank.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlAudio.h"
#include "state/SaveState.h"

extern char** environ;

namespace {

using namespace eb;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kStarts = 15;  // of each program, in turns
constexpr int kLoads = 15;
constexpr int kLevel = 8;  // a mid-game level with every kind of trap
constexpr double kFrame = 1.0 / 60.0;
constexpr double kStartGoal = 40.0, kLoadGoal = 25.0;  // ms
constexpr const char* kOnScreen = "first frame on screen";

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

std::filesystem::path freshDataDir(const char* what) {
    auto dir = std::filesystem::temp_directory_path() /
               fmt::format("eb_bench_scene_{}_{}", what, ::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Milliseconds from starting `args` to its line on stderr saying its first frame is on
// screen; the program then runs to its end. A negative figure when it never said so.
double timeToFirstFrame(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double ms = -1.0;
    std::string seen;
    char buffer[512];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, std::size_t(n));
        if (ms < 0 && seen.find(kOnScreen) != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    close(out[0]);
    if (spawned == 0) waitpid(pid, nullptr, 0);
    if (ms < 0) std::fprintf(stderr, "%s never drew:\n%s\n", args[0].c_str(), seen.c_str());
    return ms;
}

void coldStart() {
    const auto dir = freshDataDir("cold");
    const std::vector<std::string> game = {EB_GAME_BINARY, "--scene",   "PUBLIC", "--frames", "1",
                                           "--data-dir",   dir.string()};
    const std::vector<std::string> bare = {EB_BARE_START_BINARY};
    // Once each before timing: the save made, the files read once from disk.
    timeToFirstFrame(game);
    timeToFirstFrame(bare);
    std::vector<double> gameMs, bareMs;
    for (int i = 0; i < kStarts; ++i) {
        // In turns, so that both meet the machine's load alike.
        const bool gameFirst = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool isGame = (k == 0) == gameFirst;
            const double ms = timeToFirstFrame(isGame ? game : bare);
            if (ms >= 0) (isGame ? gameMs : bareMs).push_back(ms);
        }
    }
    std::filesystem::remove_all(dir);
    if (gameMs.empty() || bareMs.empty()) return;
    auto range = [](const std::vector<double>& v) {
        return fmt::format("{:6.1f} ms median ({:.1f} to {:.1f})", median(v),
                           *std::min_element(v.begin(), v.end()),
                           *std::max_element(v.begin(), v.end()));
    };
    std::printf("cold start to the first hub frame on screen, %d starts each:\n", kStarts);
    std::printf("  the game             %s\n", range(gameMs).c_str());
    std::printf("  a bare SDL program   %s\n", range(bareMs).c_str());
    std::printf("  the game's own part  %6.1f ms (goal <= %.0f ms more than the bare program)\n",
                median(gameMs) - median(bareMs), kStartGoal);
}

FrontEndPaths paths() {
    FrontEndPaths p;
    p.content = contentRoot();
    return p;
}

void loadToLevel() {
    const auto dir = freshDataDir("load");
    std::vector<double> ms;
    {
        GameWindow window(kWidth, kHeight, false);
        if (!window.ok()) return;
        Engine engine;
        engine.services().persistentDataPath = dir;
        engine.services().clock.freeze();
        setupGameContent(engine);
        ClipBank clips;
        clips.loadFolder(contentRoot());
        engine.setAudioBackend(std::make_unique<SdlAudio>(std::move(clips)));
        {
            FrameRenderer frame(window.renderer(), paths(), window.softwareTarget());
            auto frameAndDraw = [&] {
                for (SDL_Event e; SDL_PollEvent(&e);) {
                }
                window.pixelSize(engine.screenWidth, engine.screenHeight);
                engine.frame(kFrame);
                frame.draw(engine);
                SDL_RenderPresent(window.renderer());
            };
            engine.scenes().add("ChooseLevel",
                                [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
            engine.loadSceneNow("PUBLIC");
            frameAndDraw();  // the hub's tune asked for, as when a player comes from the hub
            for (int run = 0; run <= kLoads; ++run) {
                engine.loadSceneNow("ChooseLevel");
                SaveState* base = SaveState::instance.get();
                for (int i = 0; i < kLevel; ++i) base->levels[std::size_t(i)] = true;
                base->currentLevelNumber = kLevel - 1;
                base->goGameStatus = kGoLevel;
                base->Save();
                engine.loadSceneNow("LOAD");
                while (true) {
                    const auto start = Clock::now();
                    frameAndDraw();
                    if (engine.scene()->name() != "LGAME") continue;
                    frameAndDraw();
                    // The first run reads the level's pictures: a player meets that once.
                    if (run > 0)
                        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start)
                                         .count());
                    break;
                }
            }
        }
        engine.setAudioBackend(std::make_unique<SilentAudio>());
    }
    std::filesystem::remove_all(dir);
    if (ms.empty()) return;
    std::printf("LOAD -> level %d, drawn and presented, %d loads:\n", kLevel, kLoads);
    std::printf("  %6.1f ms median (%.1f to %.1f; goal < %.0f ms)\n", median(ms),
                *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()),
                kLoadGoal);
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::ensureDisplay(argc, argv, kWidth, kHeight)) return 2;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    coldStart();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bench_scene_change: %s\n", SDL_GetError());
        return 2;
    }
    loadToLevel();
    SDL_Quit();
    return 0;
}
