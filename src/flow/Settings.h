#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

// A text setting of content/settings.json (store links and the like). A missing file or key
// is logged and reads as an empty string.
std::string settingText(std::string_view key);

// A yes/no setting; a missing file or key, or a value that is not true or false, is logged and
// reads as `fallback`.
bool settingFlag(std::string_view key, bool fallback);

// A number setting (seconds and the like); a missing or non-numeric value is logged and reads
// as `fallback`.
double settingNumber(std::string_view key, double fallback);

// A list of whole numbers, entry by entry. An entry that is not a 32-bit whole number is logged
// and reads as none, keeping the place of the others; a missing list reads as empty.
std::vector<std::optional<std::int32_t>> settingWholeNumbers(std::string_view key);

}  // namespace eb
