// Real frames of the game drawn by the software renderer at 1280 x 720, as a phone without a
// graphics device or the desktop fallback draws them:
//
//   every level's busiest view: the level built and played for a moment, then the camera set
//   at points across the level; the view that takes longest to draw is timed
//   every menu panel: each panel of the opening screen, hub, level map and level scene shown
//   over its scene (with the dark overlay behind it, where it has one) and timed
//
// Each view is drawn kDraws times after a warm-up; the table gives the median and the 99th
// percentile in milliseconds, and the summary the worst of each against the goals: under 2 ms
// median and 4 ms at the 99th percentile. `bench_draw FILTER` times only the views whose name
// contains FILTER.
#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/ObjectLoader.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "state/SaveState.h"

namespace {

using namespace eb;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kLevels = 24;
constexpr int kDraws = 100;                          // timed draws of each view
constexpr int kWarmUp = 3;                           // draws before timing: textures and text made
constexpr int kPlayFrames = 60;                      // of play before a level's views are sampled
constexpr float kViewStep = 8.0f;                    // units between sampled camera positions
constexpr double kMedianGoal = 2.0, kP99Goal = 4.0;  // ms

struct Timing {
    std::string view;
    double median = 0, p99 = 0;  // ms
};

double drawSeconds(OffscreenCanvas& canvas, Engine& engine) {
    const auto t0 = Clock::now();
    canvas.draw(engine);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

Timing time(const std::string& view, OffscreenCanvas& canvas, Engine& engine) {
    for (int i = 0; i < kWarmUp; ++i) canvas.draw(engine);
    std::vector<double> ms;
    for (int i = 0; i < kDraws; ++i) ms.push_back(drawSeconds(canvas, engine) * 1e3);
    std::sort(ms.begin(), ms.end());
    return {view, ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

struct Survey {
    std::filesystem::path dir;
    Engine engine;
    OffscreenCanvas canvas;
    std::string filter;
    std::vector<Timing> timings;

    explicit Survey(std::string only)
        : dir(std::filesystem::temp_directory_path() / fmt::format("eb_bench_draw_{}", getpid())),
          canvas(kWidth, kHeight, paths()),
          filter(std::move(only)) {
        std::filesystem::create_directories(dir);
        engine.screenWidth = kWidth;
        engine.screenHeight = kHeight;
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

    void record(const std::string& view) {
        timings.push_back(time(view, canvas, engine));
        const Timing& t = timings.back();
        std::printf("  %-34s %7.2f %7.2f\n", t.view.c_str(), t.median, t.p99);
        std::fflush(stdout);
    }

    void openLevel(int index) {
        engine.loadSceneNow("BenchSave");
        SaveState& base = *SaveState::instance;
        for (int i = 0; i <= index; ++i) base.levels[std::size_t(i)] = true;
        base.currentLevelNumber = index;
        base.goGameStatus = kGoLevel;
        base.Save();
        engine.loadSceneNow("LGAME");
        for (int i = 0; i < kPlayFrames; ++i) engine.frame(1.0 / 60.0);
    }

    // The horizontal stretch the level's sprites and tiles cover.
    std::pair<float, float> extent() const {
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (const auto& o : engine.scene()->objects()) {
            if (o->removed() || !o->activeInHierarchy()) continue;
            const bool drawn =
                o->getComponent<SpriteRenderer>() || o->getComponent<TileMapRenderer>();
            if (!drawn) continue;
            const float x = o->transform().position().x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return {lo, hi};
    }

    void levels() {
        for (int index = 0; index < kLevels; ++index) {
            const std::string view = fmt::format("level {:2d}, busiest view", index + 1);
            if (!wanted(view)) continue;
            openLevel(index);
            Camera* camera = Camera::main();
            if (!camera) continue;
            const auto [lo, hi] = extent();
            float busiest = camera->transform().position().x, slowest = 0.0f;
            const float y = camera->transform().position().y;
            for (float x = lo; x <= hi; x += kViewStep) {
                camera->transform().setPosition({x, y});
                canvas.draw(engine);
                const float s =
                    float(std::min({drawSeconds(canvas, engine), drawSeconds(canvas, engine),
                                    drawSeconds(canvas, engine)}));
                if (s > slowest) {
                    slowest = s;
                    busiest = x;
                }
            }
            camera->transform().setPosition({busiest, y});
            record(view);
        }
    }

    // Every hidden panel straight under a canvas of the scene, shown in turn.
    void panels(const char* sceneName, const std::function<void()>& open) {
        open();
        std::vector<GameObject*> hidden;
        for (const auto& o : engine.scene()->objects()) {
            GameObject* parent = o->parent();
            if (o->removed() || o->activeSelf() || !parent || parent->parent()) continue;
            if (!parent->activeInHierarchy() || !o->getComponent<Panel>()) continue;
            hidden.push_back(o.get());
        }
        const std::string bare = fmt::format("{}, no panel", sceneName);
        if (wanted(bare)) record(bare);
        for (GameObject* panel : hidden) {
            const std::string view = fmt::format("{}/{}", sceneName, panel->name);
            if (!wanted(view)) continue;
            panel->setActive(true);
            record(view);
            panel->setActive(false);
        }
    }

    void menus() {
        for (const char* scene : {"START", "PUBLIC", "LEVEL"})
            panels(scene, [&] {
                engine.loadSceneNow(scene);
                for (int i = 0; i < kPlayFrames; ++i) engine.frame(1.0 / 60.0);
            });
        panels("LGAME", [&] { openLevel(7); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Survey survey(argc > 1 ? argv[1] : "");
    std::printf("software renderer, %d x %d, %d draws a view (ms):\n", kWidth, kHeight, kDraws);
    std::printf("  %-34s %7s %7s\n", "view", "median", "p99");
    survey.levels();
    survey.menus();
    if (survey.timings.empty()) return 0;
    auto worst = [&](auto field) {
        return *std::max_element(
            survey.timings.begin(), survey.timings.end(),
            [&](const Timing& a, const Timing& b) { return a.*field < b.*field; });
    };
    const Timing m = worst(&Timing::median), p = worst(&Timing::p99);
    std::printf("\nworst median %.2f ms (%s; goal < %.0f ms)\n", m.median, m.view.c_str(),
                kMedianGoal);
    std::printf("worst p99    %.2f ms (%s; goal < %.0f ms)\n", p.p99, p.view.c_str(), kP99Goal);
    return 0;
}
