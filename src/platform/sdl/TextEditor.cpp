#include "platform/sdl/TextEditor.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Utf8.h"

namespace eb {

namespace {

// The shown text entry drawn on top at that point.
Ref<Component> entryAt(Scene& scene, Vec2 canvas) {
    Ref<Component> hit;
    for (const auto& o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<TextEntry*>(c.get());
                t && t->isActiveAndEnabled() && t->canvasRect().contains(canvas))
                hit = Ref<Component>(c);
    }
    return hit;
}

void popUtf8(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after the first byte of the character
    }
}

}  // namespace

void TextEditor::pointerDown(Vec2 canvas) {
    Scene* scene = engine_.scene();
    Ref<Component> hit = scene ? entryAt(*scene, canvas) : Ref<Component>();
    if (active() && hit == entry_) return;
    if (active()) commit();
    if (!hit) return;
    auto* t = static_cast<TextEntry*>(hit.get());
    entry_ = hit;
    name_ = t->gameObject().name;
    text_ = t->text;
    limit_ = t->characterLimit;
    engine_.ui().setEditingEntry(entry_);
    SDL_StartTextInput();
}

bool TextEditor::handle(const SDL_Event& e) {
    if (!active()) return false;
    if (!entry_->isActiveAndEnabled()) {
        stop();
        return false;
    }
    if (e.type == SDL_TEXTINPUT) {
        // Whole characters only: what does not fit under the limit is dropped.
        const std::string typed = repairUtf8(e.text.text);
        if (limit_ <= 0 || utf8Length(text_) + utf8Length(typed) <= std::size_t(limit_))
            text_ += typed;
        return true;
    }
    if (e.type == SDL_KEYUP) return true;
    if (e.type != SDL_KEYDOWN) return false;
    switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
            popUtf8(text_);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            commit();
            break;
        case SDLK_ESCAPE:
            stop();
            break;
        default:
            break;
    }
    return true;
}

InterfaceDrawer::Editing TextEditor::editing() const {
    return {entry_.get(), text_};
}

void TextEditor::commit() {
    engine_.ui().queueText(name_, text_);
    stop();
}

void TextEditor::stop() {
    entry_.reset();
    name_.clear();
    text_.clear();
    engine_.ui().setEditingEntry({});
    SDL_StopTextInput();
}

}  // namespace eb
