#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eb {

// The largest file readWholeFile accepts; a save file is about 1.2 KiB.
inline constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

// Replaces `file` with `bytes` so that a crash or a full disk never leaves a cut-short file: the
// bytes go to "<file>.tmp" in the same folder, are flushed to disk, and the temporary file is then
// renamed over `file` and the folder flushed. On failure the old file is untouched, the temporary
// file is removed, `error` says what failed and the result is false.
bool writeFileSafely(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string& error);

// The whole content of a regular file of at most kMaxSaveFileBytes; empty with `error` set when it
// is missing, not a regular file, too large or unreadable.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::string& error);

// Renames a damaged `file` to "<file>.bad", or "<file>.bad.1", "<file>.bad.2", ... when those
// exist, never replacing an earlier one; its bytes stay as they were. Gives the new path, or
// empty with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace eb
