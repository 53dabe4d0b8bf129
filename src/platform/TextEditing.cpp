/*
 * Edits a private copy of one entry's text and hands the result to the UIModel's queue, without
 * writing to the entry itself. press() or focus() picks the entry and copies its name, text and
 * limit; insert(), eraseBack() and replace() change the copy; commit() queues it and cancel()
 * clears all the state. active() goes through entry(), which drops the edit of an entry no longer
 * active and enabled, so merely asking can change the state.
 */
#include "platform/TextEditing.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Utf8.h"

namespace eb {

namespace {

bool isControl(std::string_view character) {
    const auto first = static_cast<unsigned char>(character.front());
    if (character.size() == 1) return first < 0x20 || first == 0x7F;
    // U+0080 to U+009F, the second set of control characters, are C2 80 to C2 9F.
    return character.size() == 2 && first == 0xC2 &&
           static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

TextEntry* TextEditing::entryAt(Scene& scene, Vec2 canvas) {
    TextEntry* hit = nullptr;
    for (const auto& o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<TextEntry*>(c.get());
                t && t->isActiveAndEnabled() && t->canvasRect().contains(canvas))
                hit = t;
    }
    return hit;
}

void TextEditing::press(Scene& scene, Vec2 canvas) {
    if (TextEntry* hit = entryAt(scene, canvas))
        focus(*hit);
    else if (active())
        commit();
}

void TextEditing::focus(TextEntry& entry) {
    if (entry_.get() == &entry && active()) return;
    // Must run before the fields below are overwritten: commit() queues the old name_ and text_,
    // then clears them.
    if (active()) commit();
    for (const auto& c : entry.gameObject().components())
        if (c.get() == &entry) entry_ = Ref<Component>(c);
    name_ = entry.gameObject().name;
    text_ = entry.text;
    limit_ = entry.characterLimit;
}

TextEntry* TextEditing::entry() {
    if (entry_ && !entry_->isActiveAndEnabled()) cancel();
    return static_cast<TextEntry*>(entry_.get());
}

std::string TextEditing::fitting(std::string_view before, std::string_view typed) const {
    const std::string repaired = repairUtf8(typed);
    // With a limit of 16 and 14 characters before, 2 are left; the min keeps the unsigned
    // subtraction from wrapping when `before` is already over the limit. Without a limit the byte
    // count is enough, as a character takes at least one byte.
    std::size_t room = limit_ > 0
                           ? std::size_t(limit_) - std::min(std::size_t(limit_), utf8Length(before))
                           : repaired.size();
    std::string kept;
    for (std::size_t at = 0; at < repaired.size() && room > 0;) {
        const std::size_t length = utf8CharacterAt(repaired, at);
        const std::string_view character(repaired.data() + at, length);
        at += length;
        // Skipped before room is counted down, so a dropped character uses up none of the limit.
        if (isControl(character)) continue;
        kept += character;
        --room;
    }
    return kept;
}

void TextEditing::insert(std::string_view typed) {
    if (active()) text_ += fitting(text_, typed);
}

void TextEditing::eraseBack() {
    if (!active()) return;
    while (!text_.empty()) {
        // Later bytes of a character read 10xxxxxx: for C3 A9 the loop takes A9, goes on, takes C3
        // and stops.
        const auto c = static_cast<unsigned char>(text_.back());
        text_.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after the first byte of the character
    }
}

const std::string& TextEditing::replace(std::string_view whole) {
    if (active()) text_ = fitting("", whole);
    return text_;
}

void TextEditing::commit() {
    if (entry_ && entry_->isActiveAndEnabled()) ui_.queueText(name_, text_);
    cancel();
}

void TextEditing::cancel() {
    entry_.reset();
    name_.clear();
    text_.clear();
    limit_ = 0;
}

}  // namespace eb
