#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

// The whole of a file as it is on disk, or nothing when it cannot be opened. Each reader says
// in its own words which file was missing.
std::optional<std::string> readTextFile(const std::filesystem::path& file);

// The pieces of `text` between its `separator`s, empty ones included: n separators give n + 1
// pieces, and an empty text one empty piece.
std::vector<std::string_view> splitAt(std::string_view text, char separator);

}  // namespace eb
