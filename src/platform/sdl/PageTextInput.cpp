#include "platform/sdl/PageTextInput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"

EM_JS(void, setPageTextFields, (const char* fields), {
    Module.textFields = JSON.parse(UTF8ToString(fields));
    if (Module.onTextFields) Module.onTextFields(Module.textFields);
});

namespace eb {

namespace {

Engine* pageEngine = nullptr;  // the engine the page's calls go to, while a session runs
std::string published;         // the fields last told to the page

TextEntry* shownEntry(const std::string& name) {
    Scene* scene = pageEngine ? pageEngine->scene() : nullptr;
    if (!scene) return nullptr;
    for (const auto& o : scene->objects()) {
        if (o->removed() || !o->activeInHierarchy() || o->name != name) continue;
        if (auto* t = o->getComponent<TextEntry>(); t && t->isActiveAndEnabled()) return t;
    }
    return nullptr;
}

// The entry of that name edited, if it is shown; false when it is not.
bool editingOf(const char* name) {
    TextEntry* entry = name ? shownEntry(name) : nullptr;
    if (!entry) return false;
    pageEngine->ui().textEditing().focus(*entry);
    return true;
}

}  // namespace

PageTextInput::PageTextInput(Engine& engine) {
    pageEngine = &engine;
}

PageTextInput::~PageTextInput() {
    pageEngine = nullptr;
    published.clear();
}

void PageTextInput::publish() {
    nlohmann::json fields = nlohmann::json::array();
    TextEditing& editing = pageEngine->ui().textEditing();
    const TextEntry* edited = editing.entry();
    if (Scene* scene = pageEngine->scene()) {
        const Vec2 canvas = UIElement::canvasSize();
        for (const auto& o : scene->objects()) {
            if (o->removed() || !o->activeInHierarchy()) continue;
            auto* t = o->getComponent<TextEntry>();
            if (!t || !t->isActiveAndEnabled()) continue;
            const UIElement::Rect r = t->canvasRect();
            fields.push_back({{"name", o->name},
                              {"text", t == edited ? editing.text() : t->text},
                              {"limit", t->characterLimit},
                              {"editing", t == edited},
                              {"rect",
                               {r.x / canvas.x, 1.0f - (r.y + r.h) / canvas.y,
                                (r.x + r.w) / canvas.x, 1.0f - r.y / canvas.y}}});
        }
    }
    std::string now = fields.dump();
    if (now == published) return;
    published = std::move(now);
    setPageTextFields(published.c_str());
}

}  // namespace eb

// A tap on the text entry `name` (the page has focused its input over it).
extern "C" EMSCRIPTEN_KEEPALIVE void emberblade_text_tapped(const char* name) {
    eb::editingOf(name);
}

// The page's input now holds `text` for the entry `name`: the text the entry keeps (within its
// limit, without control characters), which the page shows back in its input.
extern "C" EMSCRIPTEN_KEEPALIVE const char* emberblade_text_typed(const char* name,
                                                                  const char* text) {
    static std::string kept;
    kept.clear();
    if (eb::editingOf(name)) kept = eb::pageEngine->ui().textEditing().replace(text ? text : "");
    return kept.c_str();
}

// The page's input is done: `commit` 1 hands the text to the entry, 0 drops it.
extern "C" EMSCRIPTEN_KEEPALIVE void emberblade_text_done(int commit) {
    if (!eb::pageEngine) return;
    eb::TextEditing& editing = eb::pageEngine->ui().textEditing();
    if (commit)
        editing.commit();
    else
        editing.cancel();
}

#else

namespace eb {
PageTextInput::PageTextInput(Engine&) {}
PageTextInput::~PageTextInput() = default;
void PageTextInput::publish() {}
}  // namespace eb

#endif
