/*
 * Keeps a cursor on a fixed table of key rows and turns a press into an edit of the text model it
 * holds a reference to. The cursor is a row and an index within that row, and since keys differ in
 * width, going up or down passes through columns. show() places the cursor and picks capitals from
 * the current text; press() asks open() first, which drops the keyboard once the edit has ended
 * elsewhere.
 */
#include "platform/OnScreenKeyboard.h"

#include <cctype>

#include "platform/TextEditing.h"

namespace eb {

namespace {

// The first column a key of a row covers.
int startColumn(const std::vector<OnScreenKeyboard::Key>& row, int key) {
    // Adds the spans of the keys before it: in the bottom row (2, 4, 2, 2) key 2 starts at column
    // 2 + 4 = 6.
    int column = 0;
    for (int i = 0; i < key; ++i) column += row[std::size_t(i)].span;
    return column;
}

// The key of a row that covers a column.
int keyAtColumn(const std::vector<OnScreenKeyboard::Key>& row, int column) {
    // In the bottom row column 5 is not below 2 but is below 2 + 4, so key 1 is returned. A column
    // past the end falls to the last key.
    int at = 0;
    for (int i = 0; i < int(row.size()); ++i) {
        at += row[std::size_t(i)].span;
        if (column < at) return i;
    }
    return int(row.size()) - 1;
}

std::vector<OnScreenKeyboard::Key> letters(const char* keys) {
    std::vector<OnScreenKeyboard::Key> row;
    for (const char* k = keys; *k; ++k) row.push_back({std::string(1, *k)});
    return row;
}

}  // namespace

std::string OnScreenKeyboard::Key::label() const {
    switch (action) {
        case Action::Shift:
            return "Shift";
        case Action::Space:
            return "Space";
        case Action::Erase:
            return "Erase";
        case Action::Done:
            return "Done";
        case Action::Type:
            break;
    }
    return text;
}

const std::vector<std::vector<OnScreenKeyboard::Key>>& OnScreenKeyboard::rows() {
    static const std::vector<std::vector<Key>> keys = {
        letters("1234567890"),
        letters("qwertyuiop"),
        letters("asdfghjkl'"),
        letters("zxcvbnm-._"),
        {{"", Action::Shift, 2},
         {" ", Action::Space, 4},
         {"", Action::Erase, 2},
         {"", Action::Done, 2}},
    };
    return keys;
}

std::string OnScreenKeyboard::shownText(const Key& k) const {
    if (k.action != Action::Type) return k.label();
    std::string t = k.text;
    // Digits and punctuation pass through toupper unchanged.
    if (capitals_)
        for (char& c : t) c = char(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

void OnScreenKeyboard::show() {
    shown_ = true;
    capitals_ = editing_.text().empty();
    row_ = 1;
    key_ = 0;
}

bool OnScreenKeyboard::open() {
    if (shown_ && !editing_.active()) shown_ = false;
    return shown_;
}

void OnScreenKeyboard::move(int direction) {
    const auto& keys = rows();
    const int rowCount = int(keys.size());
    if (direction == 2 || direction == 3) {
        const int count = int(keys[std::size_t(row_)].size());
        // Left adds count - 1 rather than subtracting 1, so the remainder is never negative: from
        // key 0 of 10, 9 % 10 gives 9.
        key_ = (key_ + (direction == 3 ? 1 : count - 1)) % count;
        return;
    }
    // Up and down keep the column: a wide key below a letter is the one under it.
    const int column = startColumn(keys[std::size_t(row_)], key_);
    row_ = (row_ + (direction == 1 ? 1 : rowCount - 1)) % rowCount;
    // The column is the key's first one, so down from "v" (column 3) reaches Space, and up again
    // lands on "c" (column 2).
    key_ = keyAtColumn(keys[std::size_t(row_)], column);
}

void OnScreenKeyboard::press() {
    if (!open()) return;
    const Key& k = rows()[std::size_t(row_)][std::size_t(key_)];
    switch (k.action) {
        case Action::Type: {
            editing_.insert(shownText(k));
            // After the first letter of a word, small letters.
            if (capitals_ && std::isalpha(static_cast<unsigned char>(k.text[0]))) capitals_ = false;
            break;
        }
        case Action::Shift:
            capitals_ = !capitals_;
            break;
        case Action::Space:
            editing_.insert(" ");
            break;
        case Action::Erase:
            editing_.eraseBack();
            break;
        case Action::Done:
            editing_.commit();
            shown_ = false;
            break;
    }
}

}  // namespace eb
