#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

// Why readRegularFile gave nothing.
enum class ReadFailure {
    Missing,   // there is no such file
    Unusable,  // it cannot be opened or read, or it is not a regular file (a folder, a pipe)
    TooLarge,  // a regular file larger than the limit
};

// The whole content of a regular file of at most `maxBytes`; empty with `error` set (and `why`,
// when given) when it is missing, not a regular file, too large or unreadable. `kind` names
// what the file should be in the message for one too large ("a save file"). Opening never
// waits: a pipe in that name is refused at once.
std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& file,
                                                         std::size_t maxBytes,
                                                         std::string_view kind, std::string& error,
                                                         ReadFailure* why = nullptr);

// Renames a damaged `file` to "<file>.bad", or "<file>.bad.1", "<file>.bad.2", ... when those
// exist, never replacing an earlier one; its bytes stay as they were. Gives the new path, or
// empty with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace eb
