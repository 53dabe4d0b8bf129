// One frame of a busy level drawn by the software renderer at 1280 x 720: 40 sprites, 10 world
// labels and the full level interface (joystick, action and skill buttons with cool-down
// overlays, health bar, counters).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/sdl/OffscreenCanvas.h"

namespace eb {
namespace {

constexpr int kSprites = 40;
constexpr int kWorldLabels = 10;

template <class T>
T& element(Scene& s, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size,
           GameObject* parent = nullptr) {
    T& e = s.createObject(name, parent).addComponent<T>();
    e.anchorMin = e.anchorMax = anchor;
    e.position = at;
    e.size = size;
    return e;
}

void levelInterface(Scene& s) {
    auto& top = element<Panel>(s, "TopBar", {0.5f, 1}, {0, -40}, {1200, 70});
    top.sprite = "panel";
    element<Image>(s, "HpBack", {0, 1}, {200, -40}, {300, 30}).color = {0.2f, 0, 0, 1};
    auto& hp = element<Image>(s, "Hp", {0, 1}, {200, -40}, {300, 30});
    hp.color = {0.9f, 0.1f, 0.1f, 1};
    hp.fillAmount = 0.7f;
    hp.fillMethod = "horizontal";
    const char* icons[] = {"icon_gold", "icon_redstone", "icon_key", "icon_egg"};
    for (int i = 0; i < 4; ++i) {
        element<Image>(s, icons[i], {1, 1}, {-560.0f + i * 140, -40}, {40, 40}).sprite = icons[i];
        element<Label>(s, std::string(icons[i]) + "Text", {1, 1}, {-500.0f + i * 140, -40},
                       {80, 40})
            .text = std::to_string(1000 + i * 37);
    }
    element<Label>(s, "Level", {0.5f, 1}, {0, -40}, {300, 40}).text = "Lv.12 Warrior";
    auto& stick = element<Image>(s, "Joystick", {0, 0}, {200, 200}, {240, 240});
    stick.sprite = "joystick_base";
    element<Image>(s, "Knob", {0.5f, 0.5f}, {}, {100, 100}, &stick.gameObject()).sprite =
        "joystick_knob";
    const char* buttons[] = {"Jump",   "Fire",  "Dash",   "Skill1", "Skill2",
                             "Skill3", "PotHp", "PotAtk", "Pause"};
    for (int i = 0; i < 9; ++i) {
        Vec2 at{-100.0f - (i % 3) * 130, 100.0f + (i / 3) * 130};
        auto& b = element<Button>(s, buttons[i], {1, 0}, at, {110, 110});
        auto& cd = element<Image>(s, std::string(buttons[i]) + "Cd", {0.5f, 0.5f}, {}, {110, 110},
                                  &b.gameObject());
        cd.color = {0, 0, 0, 0.6f};
        cd.fillAmount = 0.1f + 0.1f * i;
        element<Label>(s, std::string(buttons[i]) + "Text", {0.5f, 0.5f}, {}, {110, 40},
                       &b.gameObject())
            .text = buttons[i];
    }
}

void busyLevel(Scene& s) {
    s.createObject("Camera").addComponent<Camera>().orthographicSize = 5;
    for (int i = 0; i < kSprites; ++i) {
        GameObject& o = s.createObject("Sprite" + std::to_string(i));
        o.transform().setPosition({-8.0f + (i % 20) * 0.8f, i < 20 ? -3.0f : -1.0f});
        if (i % 2) o.transform().setLocalScale({-1, 1});
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite = i % 4 == 0 ? "warrior" : "ground";
        r.order = i % 3;
    }
    for (int i = 0; i < kWorldLabels; ++i) {
        GameObject& o = s.createObject("Damage" + std::to_string(i));
        o.transform().setPosition({-6.0f + i * 1.3f, 1.0f});
        o.addComponent<WorldLabel>().text = std::to_string(100 + i * 7);
    }
    levelInterface(s);
}

void BM_DrawBusyLevel(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Engine engine;
    engine.scenes().add("BUSY", busyLevel);
    engine.loadSceneNow("BUSY");
    FrontEndPaths paths;
    paths.content = EB_CONTENT_DIR;
    OffscreenCanvas canvas(1280, 720, paths);
    canvas.draw(engine);  // loads the textures and the text once
    for (auto _ : state) canvas.draw(engine);
}
BENCHMARK(BM_DrawBusyLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eb

BENCHMARK_MAIN();
