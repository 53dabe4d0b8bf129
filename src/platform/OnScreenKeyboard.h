#pragma once

#include <string>
#include <vector>

namespace eb {

class TextEditing;

// Typing with a gamepad: a keyboard drawn over the screen whose keys the menu directions walk
// (wrapping at the edges) and the confirm button presses, feeding the one text-entry model. It
// opens when a text entry is edited from a gamepad and is gone as soon as the edit ends (its
// Done key, the back button, the entry hidden).
class OnScreenKeyboard {
public:
    enum class Action {
        Type,   // types the key's text
        Shift,  // capitals on or off
        Space,
        Erase,  // the last character away
        Done    // the edit ends, its text kept
    };
    struct Key {
        std::string text;  // small letters; Shift makes capitals
        Action action = Action::Type;
        int span = 1;  // columns it covers
        std::string label() const;
    };
    static constexpr int kColumns = 10;

    explicit OnScreenKeyboard(TextEditing& editing) : editing_(editing) {}

    // The keys, row by row, each row kColumns columns wide.
    static const std::vector<std::vector<Key>>& rows();

    void show();
    // Open while it is shown and the edit it serves goes on.
    bool open();
    void hide() { shown_ = false; }

    // Steps the cursor a key: 0 up, 1 down, 2 left, 3 right (as UIFocus::Direction).
    void move(int direction);
    void press();

    int row() const { return row_; }
    int key() const { return key_; }  // in its row
    bool capitals() const { return capitals_; }
    // What the key shows now (capitals while Shift is on).
    std::string shownText(const Key& k) const;

private:
    TextEditing& editing_;
    bool shown_ = false;
    bool capitals_ = true;  // a name starts with a capital
    int row_ = 1;
    int key_ = 0;
};

}  // namespace eb
