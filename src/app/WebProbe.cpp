// What the page (and the browser test) can ask the running game in the browser: the scene,
// the frame count, the save state, where the warrior is and where each pressable interface
// element is on screen.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/Tags.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "state/SaveState.h"

namespace {

// Each pressable element, by object name, as [left, top, right, bottom] in 0..1 of the
// canvas from its top-left corner (page coordinates, not the interface's bottom-up units).
nlohmann::json pressableElements(eb::Scene& scene) {
    nlohmann::json out = nlohmann::json::object();
    const eb::Vec2 canvas = eb::UIElement::canvasSize();
    for (auto& o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            auto* el = dynamic_cast<eb::UIElement*>(c.get());
            if (!el || !el->raycastTarget || !el->isActiveAndEnabled()) continue;
            eb::UIElement::Rect r = el->canvasRect();
            out[o->name] = {r.x / canvas.x, 1.0f - (r.y + r.h) / canvas.y, (r.x + r.w) / canvas.x,
                            1.0f - r.y / canvas.y};
        }
    }
    return out;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* emberblade_probe() {
    static std::string text;
    nlohmann::json j;
    if (!eb::Engine::exists()) return "{}";
    eb::Engine& engine = eb::Engine::current();
    j["frame"] = engine.frameCount();
    j["timeScale"] = engine.timeScale();
    eb::Scene* scene = engine.scene();
    j["scene"] = scene ? scene->name() : "";
    j["elements"] = scene ? pressableElements(*scene) : nlohmann::json::object();
    if (eb::GameObject* player = scene ? scene->findWithTag(eb::tags::kPlayer) : nullptr) {
        eb::Vec2 p = player->transform().position();
        j["player"] = {p.x, p.y};
    }
    if (eb::SaveState* base = eb::SaveState::instance.get())
        j["state"] = base->toJson();
    else
        j["state"] = nullptr;
    text = j.dump();
    return text.c_str();
}

#endif
