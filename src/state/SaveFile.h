#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/FileAccess.h"
#include "platform/SafeWrite.h"

namespace eb {

// The largest file readWholeFile accepts; a save file is about 1.2 KiB.
inline constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

// The whole content of a regular file of at most kMaxSaveFileBytes (readRegularFile, with its
// faults told as for a save file). A damaged save is moved aside with moveAside.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::string& error,
                                                       ReadFailure* why = nullptr);

}  // namespace eb
