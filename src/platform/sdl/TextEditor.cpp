/*
 * Feeds SDL key and text events into the engine's text editing and switches SDL's text input to
 * match. The edit state itself lives in TextEditing; only the last on/off state sent to SDL is
 * kept here, and followEditing compares the two after each press or key.
 */
#include "platform/sdl/TextEditor.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace eb {

void TextEditor::pointerDown(Vec2 canvas) {
    if (Scene* scene = engine_.scene()) engine_.ui().textEditing().press(*scene, canvas);
    followEditing();
}

bool TextEditor::handle(const SDL_Event& e) {
    TextEditing& editing = engine_.ui().textEditing();
    // The edit may have begun or ended outside this class since the last event, so SDL is brought
    // in line before the event is judged.
    followEditing();
    if (!editing.active()) return false;
    if (e.type == SDL_TEXTINPUT) {
        editing.insert(e.text.text);
        return true;
    }
    // A key let go reaches the controls: the Enter that started the edit was down there.
    if (e.type == SDL_KEYUP) return false;
    if (e.type != SDL_KEYDOWN) return false;
    switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
            editing.eraseBack();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            editing.commit();
            break;
        case SDLK_ESCAPE:
            editing.cancel();
            break;
        default:
            break;
    }
    followEditing();
    // Unlisted keys are used up too, so typing a letter does not also work a control.
    return true;
}

InterfaceDrawer::Editing TextEditor::editing() const {
    TextEditing& editing = engine_.ui().textEditing();
    if (!editing.active()) return {};
    return {editing.entry(), editing.text()};
}

void TextEditor::followEditing() {
    const bool on = engine_.ui().textEditing().active();
    if (on == textInputOn_) return;
    textInputOn_ = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace eb
