#pragma once

#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eb {

class Scene;
class TextEntry;
class UIModel;

// Typing into the interface's text entries, whatever the typing comes from: a keyboard (the
// window's text events), a phone's keyboard through the browser page's own text input, or an
// on-screen keyboard. One entry at a time is edited: what is typed edits a copy of its text,
// kept to whole characters under the entry's character limit and without control characters
// (a phone keyboard's line break, a pasted tab); committing hands the text to the entry (its
// end-of-edit handlers run in the next input step), cancelling drops it. An entry that is
// hidden while it is edited drops its edit.
class TextEditing {
public:
    explicit TextEditing(UIModel& ui) : ui_(ui) {}

    // The shown text entry drawn on top at a canvas point, or nullptr.
    static TextEntry* entryAt(Scene& scene, Vec2 canvas);
    // A press at a canvas point: edits the entry there, or commits the edit under way.
    void press(Scene& scene, Vec2 canvas);
    // Edits `entry` (committing the edit of another one first); nothing when it is the one.
    void focus(TextEntry& entry);

    // The entry being edited; nullptr when none, or when it has been hidden (its edit dropped).
    TextEntry* entry();
    bool active() { return entry() != nullptr; }
    const std::string& text() const { return text_; }

    // Typed text, added at the end as far as it fits.
    void insert(std::string_view typed);
    // Takes the last character away.
    void eraseBack();
    // The whole text at once (what a text input on the page holds now), kept as far as it
    // fits; returns the text kept.
    const std::string& replace(std::string_view whole);
    void commit();
    void cancel();

private:
    // `typed` without control characters and broken bytes, cut to what fits after `before`.
    std::string fitting(std::string_view before, std::string_view typed) const;

    UIModel& ui_;
    Ref<Component> entry_;
    std::string name_;
    std::string text_;
    int limit_ = 0;  // characters; 0: none
};

}  // namespace eb
