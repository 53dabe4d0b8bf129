#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Object.h"
#include "platform/UI.h"
#include "state/SaveRecord.h"

namespace eb {

class ComponentRegistry;

// The typed text as a decimal 32-bit whole number: an optional sign and digits, blanks around
// them and leading zeros allowed. Anything else (empty, letters, out of range) is none.
std::optional<std::int32_t> parseWholeNumber(std::string_view text);

// The hub's code tab: a gift code typed by the player pays 500 gold once per save. The ten
// accepted codes are the "giftCodes" setting; a code's place in that list is the place of its
// used flag in the save file, so the list is only ever appended to, never reordered.
class GiftCodes : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr int kCodeGold = 500;

    Ref<TextEntry> getCode;   // what the player typed
    Ref<Label> getCodeError;  // "not found" / "used before"
    ObjRef _codeMenu;         // the code entry tab
    ObjRef _tCodeGiftMenu;    // the gift panel
    std::string giftClip;

    void awake() override;

    void EnterCode();

private:
    // A place whose setting is missing or not a six-digit number accepts nothing.
    std::array<std::optional<std::int32_t>, SaveRecord::kCodeCount> codeReserve{};
};

}  // namespace eb
