#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace eb {

// Replaces `file` with `bytes` so that a crash, a kill or a full disk never leaves it empty or cut
// short: the bytes go to a temporary file in the same folder ("<file>.tmp", or a fresh
// "<file>.tmp.XXXXXX" when something that is not a plain file stands in that name), are flushed
// to disk, and the temporary file is then renamed over `file` and the folder flushed. On failure
// the old file is untouched, the temporary file is removed, `error` says what failed and the
// result is false. The save file and the control settings are both written this way.
bool writeFileSafely(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string& error);

}  // namespace eb
