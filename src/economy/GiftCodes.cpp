/*
 * Lets the player trade a typed numeric code for gold, once per code. At awake the codes are
 * loaded from the settings into fixed slots, and a slot's index also picks its used flag in the
 * save. Entering a code parses the text, looks up its slot, checks the flag, then pays out and
 * saves. The order of codes in the settings therefore has to stay stable across saves.
 */
#include "economy/GiftCodes.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <charconv>

#include "flow/Settings.h"
#include "game/MenuActions.h"
#include "platform/Catalogue.h"
#include "platform/Registry.h"
#include "state/Counters.h"
#include "state/SaveState.h"

namespace eb {

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";
constexpr std::int32_t kSmallestCode = 100000;
constexpr std::int32_t kLargestCode = 999999;

void show(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

}  // namespace

// Trims blanks at both ends and accepts one optional sign: " +123456 " gives 123456, while "12a",
// a lone "+" and values beyond 32 bits give nothing.
std::optional<std::int32_t> parseWholeNumber(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // from_chars takes a minus but not a plus.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this check "+-5" would pass, since from_chars accepts the minus left after the
        // plus is removed.
        if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void GiftCodes::awake() {
    const auto numbers = settingWholeNumbers("giftCodes");
    if (numbers.size() != codeReserve.size())
        spdlog::error("settings.json: \"giftCodes\" needs {} codes, has {}", codeReserve.size(),
                      numbers.size());
    // A wrong count is only logged; the loop stops at the shorter list. Rejected entries are
    // skipped without shifting later ones, so each code keeps its index.
    for (std::size_t i = 0; i < codeReserve.size() && i < numbers.size(); ++i) {
        const auto& code = numbers[i];
        if (!code) continue;
        if (*code < kSmallestCode || *code > kLargestCode) {
            spdlog::error("settings.json: gift code {} ({}) is not a six-digit number", i, *code);
            continue;
        }
        // The lookup in EnterCode stops at the first match, so a repeated code's second slot could
        // never be reached.
        if (std::find(codeReserve.begin(), codeReserve.end(), code) != codeReserve.end()) {
            spdlog::error("settings.json: gift code {} ({}) is listed twice", i, *code);
            continue;
        }
        codeReserve[i] = code;
    }
}

void GiftCodes::EnterCode() {
    SaveState* base = SaveState::instance.get();
    TextEntry* entry = getCode.get();
    if (!base || !entry) return;
    const auto number = parseWholeNumber(entry->text);
    // Text that is not a number leaves the menu and its message unchanged.
    if (!number) return;
    const auto place = std::find(codeReserve.begin(), codeReserve.end(), number);
    if (place == codeReserve.end()) {
        show(getCodeError, tr("This code was not found"));
        return;
    }
    bool& used = base->codeStatus[std::size_t(place - codeReserve.begin())];
    if (used) {
        show(getCodeError, tr("This code has been used before"));
        return;
    }
    playClip(giftClip, base->gameEffect);
    setShown(_codeMenu, false);
    setShown(_tCodeGiftMenu, true);
    addSaturating(base->inGameGold, kCodeGold);
    // Set before Save so that the gold and the spent flag are stored together.
    used = true;
    base->Save();
}

void GiftCodes::describe(ComponentRegistry& r) {
    r.add<GiftCodes>("GiftCodes")
        .field("getCode", &GiftCodes::getCode)
        .field("getCodeError", &GiftCodes::getCodeError)
        .field("_codeMenu", &GiftCodes::_codeMenu)
        .field("_tCodeGiftMenu", &GiftCodes::_tCodeGiftMenu)
        .field("giftClip", &GiftCodes::giftClip)
        .method("EnterCode", &GiftCodes::EnterCode)
        .hides("TabCodeGiftMenuClose", &GiftCodes::_tCodeGiftMenu);
}

}  // namespace eb
