// Real frames of the game in a real window at 1280 x 720, as the player gets them: each timed
// frame is the events read, the engine's frame (physics, updates, routines), the whole picture
// drawn and presented, exactly the windowed game's loop without its pacing. Without a display
// the bench starts itself again under Xvfb (UnderXvfb.h).
//
//   every level, the bot playing it from its start (again from the start when it finishes or
//   dies) and the camera following the warrior
//   the three boss fights, the boss bot fighting
//   the hub, bare and with each of its panels (its tabs, notices and dialogs) open in turn
//
// Each view runs kWarmUpFrames frames, then kFrames timed ones; the table gives the median and
// the 99th percentile in milliseconds, the summary the worst of each group against the goals:
// under 2 ms median and under 4 ms at the 99th percentile. `bench_draw FILTER` times only the
// views whose name contains FILTER.
#include <SDL.h>
#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UnderXvfb.h"
#include "bot/BossBot.h"
#include "bot/LevelBot.h"
#include "content/GameContent.h"
#include "content/ObjectLoader.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/GameWindow.h"
#include "player/Player.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace {

using namespace eb;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmUpFrames = 60;  // textures and text made, enemies awake, the bot running
constexpr int kFrames = 240;       // timed frames of each view
constexpr double kFrame = 1.0 / 60.0;
constexpr double kMedianGoal = 2.0, kP99Goal = 4.0;  // ms

struct Timing {
    std::string group, view;
    double median = 0, p99 = 0;  // ms
};

struct Survey {
    std::filesystem::path dir;
    Engine engine;
    GameWindow window;
    FrameRenderer frame;
    std::string filter;
    std::vector<Timing> timings;
    // Called before each frame, to start the level again when the bot's run is over.
    std::function<void()> keepPlaying;

    explicit Survey(std::string only)
        : dir(std::filesystem::temp_directory_path() / fmt::format("eb_bench_draw_{}", getpid())),
          window(kWidth, kHeight, false),
          frame(window.renderer(), paths(), window.softwareTarget()),
          filter(std::move(only)) {
        std::filesystem::create_directories(dir);
        engine.services().persistentDataPath = dir;
        engine.services().clock.freeze();
        engine.services().random.seed(1);
        setupGameContent(engine);
        engine.scenes().add("BenchSave",
                            [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
    }
    ~Survey() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static FrontEndPaths paths() {
        FrontEndPaths p;
        p.content = contentRoot();
        return p;
    }

    bool wanted(const std::string& view) const {
        return filter.empty() || view.find(filter) != std::string::npos;
    }

    // One frame as the windowed game runs it, in seconds.
    double oneFrame() {
        if (keepPlaying) keepPlaying();
        const auto t0 = Clock::now();
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        window.pixelSize(engine.screenWidth, engine.screenHeight);
        engine.frame(kFrame);
        frame.draw(engine);
        SDL_RenderPresent(window.renderer());
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }

    void record(const std::string& group, const std::string& view) {
        for (int i = 0; i < kWarmUpFrames; ++i) oneFrame();
        std::vector<double> ms;
        for (int i = 0; i < kFrames; ++i) ms.push_back(oneFrame() * 1e3);
        std::sort(ms.begin(), ms.end());
        timings.push_back(
            {group, view, ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]});
        const Timing& t = timings.back();
        std::printf("  %-34s %7.2f %7.2f\n", t.view.c_str(), t.median, t.p99);
        std::fflush(stdout);
    }

    SaveState& freshSave() {
        engine.loadSceneNow("BenchSave");
        return *SaveState::instance;
    }

    void openLevel(int index) {
        SaveState& base = freshSave();
        for (int i = 0; i <= index; ++i) base.levels[std::size_t(i)] = true;
        base.currentLevelNumber = index;
        base.goGameStatus = kGoLevel;
        base.Save();
        engine.loadSceneNow("LGAME");
        std::vector<std::string> errors;
        LevelBot::addToLevel(*engine.scene(), index, contentRoot(), errors);
    }

    void levels() {
        for (int index = 0; index < kLevelCount; ++index) {
            const std::string view = fmt::format("level {:2d}, bot playing", index + 1);
            if (!wanted(view)) continue;
            openLevel(index);
            keepPlaying = [this, index] {
                Player* p = Player::instance.get();
                if (!p || p->isFinish || p->isDie || engine.scene()->name() != "LGAME")
                    openLevel(index);
            };
            record("level", view);
            keepPlaying = nullptr;
        }
    }

    void openBossFight(int boss) {
        SaveState& base = freshSave();
        base.currentBossNumber = boss - 1;
        base.goGameStatus = kGoBoss;
        base.Save();
        engine.loadSceneNow("BGAME");
        BossBot::addToFight(*engine.scene());
    }

    void bossFights() {
        for (int boss = 1; boss <= 3; ++boss) {
            const std::string view = fmt::format("boss {} fight, bot fighting", boss);
            if (!wanted(view)) continue;
            openBossFight(boss);
            keepPlaying = [this, boss] {
                Player* p = Player::instance.get();
                if (!p || p->isDie || engine.scene()->name() != "BGAME") openBossFight(boss);
            };
            record("boss fight", view);
            keepPlaying = nullptr;
        }
    }

    // The hub bare, then each hidden panel straight under one of its canvases shown in turn.
    void hub() {
        freshSave().Save();
        engine.loadSceneNow("PUBLIC");
        for (int i = 0; i < kWarmUpFrames; ++i) oneFrame();
        std::vector<ObjRef> hidden;
        for (const auto& o : engine.scene()->objects()) {
            GameObject* parent = o->parent();
            if (o->removed() || o->activeSelf() || !parent || parent->parent()) continue;
            if (!parent->activeInHierarchy() || !o->getComponent<Panel>()) continue;
            hidden.push_back(o->ref());
        }
        if (wanted("hub")) record("hub", "hub");
        for (const ObjRef& ref : hidden) {
            GameObject* panel = ref.get();
            if (!panel) continue;
            const std::string view = "hub/" + panel->name;
            if (!wanted(view)) continue;
            panel->setActive(true);
            record("hub", view);
            if ((panel = ref.get())) panel->setActive(false);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!bench::ensureDisplay(argc, argv, kWidth, kHeight)) return 2;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bench_draw: %s\n", SDL_GetError());
        return 2;
    }
    int status = 0;
    {
        Survey survey(argc > 1 ? argv[1] : "");
        if (!survey.window.ok()) {
            std::fprintf(stderr, "bench_draw: no window\n");
            status = 2;
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(survey.window.renderer(), &info);
            std::printf("a window of %d x %d, %s renderer, %d frames a view (ms):\n", kWidth,
                        kHeight, info.name, kFrames);
            std::printf("  %-34s %7s %7s\n", "view", "median", "p99");
            survey.levels();
            survey.bossFights();
            survey.hub();
            std::printf("\n");
            for (const char* group : {"level", "boss fight", "hub"}) {
                const Timing* m = nullptr;
                const Timing* p = nullptr;
                for (const Timing& t : survey.timings) {
                    if (t.group != group) continue;
                    if (!m || t.median > m->median) m = &t;
                    if (!p || t.p99 > p->p99) p = &t;
                }
                if (!m) continue;
                std::printf("%-10s worst median %5.2f ms (%s; goal < %.0f ms)\n", group, m->median,
                            m->view.c_str(), kMedianGoal);
                std::printf("%-10s worst p99    %5.2f ms (%s; goal < %.0f ms)\n", group, p->p99,
                            p->view.c_str(), kP99Goal);
            }
        }
    }
    SDL_Quit();
    return status;
}
