#pragma once

namespace eb {

class Engine;

// Typing on a phone in the browser: phone keyboards come up only for a real text input, focused
// in the handler of the tap itself, and send no key presses. So the game tells the page where
// its shown text entries are (Module.textFields: name, text, character limit, whether it is
// being edited, and its rectangle in 0..1 of the canvas from the top left), the page lays its
// own input over the entry tapped, and what is typed there comes back through the exported
// calls below into the engine's TextEditing, the same model the window's keyboard uses, with
// the entry's limit and filter. Outside the browser it does nothing.
class PageTextInput {
public:
    explicit PageTextInput(Engine& engine);
    ~PageTextInput();
    PageTextInput(const PageTextInput&) = delete;
    PageTextInput& operator=(const PageTextInput&) = delete;

    // Tells the page of the entries shown now, when they changed since the last frame.
    void publish();
};

}  // namespace eb
