// What the player waits for when a scene changes, with sound: SDL's dummy audio device stands in
// for a real one (SDL_mixer mixes into it as it would into a sound card) and the software
// renderer draws each first frame at 1280 x 720.
//
//   ColdStartToHub  from nothing to the first drawn frame of the hub: the content set up, the
//                   clip bank read, the audio device opened, the hub built, run and drawn
//   LoadToLevel     the frame in which the loading scene hands over to a level (the level built)
//                   and that level's first frame, drawn
//
// Goals: cold start under 150 ms, loading scene to level under 50 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/GameContent.h"
#include "content/ObjectLoader.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/sdl/ClipBank.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlAudio.h"
#include "state/SaveState.h"

namespace {

using namespace eb;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 8;  // a mid-game level with every kind of trap

std::filesystem::path freshDataDir(const char* what) {
    auto dir = std::filesystem::temp_directory_path() /
               fmt::format("eb_bench_scene_{}_{}", what, ::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

FrontEndPaths paths() {
    FrontEndPaths p;
    p.content = contentRoot();
    return p;
}

// A game with sound and a canvas, as the windowed game has them.
struct SoundGame {
    Engine engine;
    std::unique_ptr<OffscreenCanvas> canvas;

    explicit SoundGame(const std::filesystem::path& dataDir) {
        engine.services().persistentDataPath = dataDir;
        engine.services().clock.freeze();
        setupGameContent(engine);
        ClipBank clips;
        clips.loadFolder(contentRoot());
        engine.setAudioBackend(std::make_unique<SdlAudio>(std::move(clips)));
        canvas = std::make_unique<OffscreenCanvas>(1280, 720, paths());
    }
    ~SoundGame() { engine.setAudioBackend(std::make_unique<SilentAudio>()); }

    void frameAndDraw() {
        engine.frame(kFrame);
        canvas->draw(engine);
    }
};

void BM_ColdStartToHub(benchmark::State& state) {
    const auto dir = freshDataDir("cold");
    for (auto _ : state) {
        const auto start = Clock::now();
        SoundGame game(dir);
        game.engine.loadSceneNow("PUBLIC");
        game.frameAndDraw();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartToHub)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_LoadToLevel(benchmark::State& state) {
    const auto dir = freshDataDir("load");
    SoundGame game(dir);
    game.engine.scenes().add("ChooseLevel",
                             [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
    game.engine.loadSceneNow("PUBLIC");
    game.frameAndDraw();  // the hub's tune asked for, as when a player comes from the hub
    for (auto _ : state) {
        game.engine.loadSceneNow("ChooseLevel");
        SaveState* base = SaveState::instance.get();
        for (int i = 0; i < kLevel; ++i) base->levels[std::size_t(i)] = true;
        base->currentLevelNumber = kLevel - 1;
        base->goGameStatus = kGoLevel;
        base->Save();
        game.engine.loadSceneNow("LOAD");
        while (true) {
            const auto start = Clock::now();
            game.frameAndDraw();
            if (game.engine.scene()->name() != "LGAME") continue;
            game.frameAndDraw();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadToLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
