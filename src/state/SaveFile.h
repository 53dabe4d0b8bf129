#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/SafeWrite.h"

namespace eb {

// The largest file readWholeFile accepts; a save file is about 1.2 KiB.
inline constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

// Why readWholeFile gave nothing.
enum class ReadFailure {
    Missing,   // there is no such file
    Unusable,  // it cannot be opened or read, or it is not a regular file (a folder, a pipe)
    TooLarge,  // a regular file larger than kMaxSaveFileBytes: no save file
};

// The whole content of a regular file of at most kMaxSaveFileBytes; empty with `error` set (and
// `why`, when given) when it is missing, not a regular file, too large or unreadable. Opening
// never waits: a pipe in that name is refused at once.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::string& error,
                                                       ReadFailure* why = nullptr);

// Renames a damaged `file` to "<file>.bad", or "<file>.bad.1", "<file>.bad.2", ... when those
// exist, never replacing an earlier one; its bytes stay as they were. Gives the new path, or
// empty with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace eb
