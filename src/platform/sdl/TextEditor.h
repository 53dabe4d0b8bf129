#pragma once

#include <SDL.h>

#include <string>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/sdl/InterfaceDrawer.h"

namespace eb {

class Engine;

// Typing into the interface's text entries with SDL's text input: a press on an entry
// focuses it, typed text and Backspace edit a copy, Enter (or a press elsewhere) hands the
// text to the entry, Escape drops the edit. While an entry has focus it takes the keys.
class TextEditor {
public:
    explicit TextEditor(Engine& engine) : engine_(engine) {}

    // A pointer press at `canvas`: focuses the entry under it, or finishes the edit.
    void pointerDown(Vec2 canvas);
    // Takes key and text events while editing; returns whether it used the event.
    bool handle(const SDL_Event& e);
    bool active() const { return bool(entry_); }
    InterfaceDrawer::Editing editing() const;

private:
    void commit();
    void stop();

    Engine& engine_;
    Ref<Component> entry_;
    std::string name_;
    std::string text_;
    int limit_ = 0;
};

}  // namespace eb
