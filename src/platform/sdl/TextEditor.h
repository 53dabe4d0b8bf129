#pragma once

#include <SDL.h>

#include "platform/Math.h"
#include "platform/sdl/InterfaceDrawer.h"

namespace eb {

class Engine;

// The window's keyboard on the interface's text entries (the engine's TextEditing): a press on
// an entry edits it, typed text and Backspace edit it, Enter (or a press elsewhere) hands the
// text to the entry, Escape drops the edit. While an entry is edited it takes the keys.
class TextEditor {
public:
    explicit TextEditor(Engine& engine) : engine_(engine) {}

    // A pointer press at `canvas`: edits the entry under it, or finishes the edit.
    void pointerDown(Vec2 canvas);
    // Takes key and text events while editing; returns whether it used the event.
    bool handle(const SDL_Event& e);
    InterfaceDrawer::Editing editing() const;

private:
    // Keeps SDL's text input on exactly while an entry is edited.
    void followEditing();

    Engine& engine_;
    bool textInputOn_ = false;
};

}  // namespace eb
