#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/media/PcmClip.h"

namespace eb {

// The bytes of a 16-bit PCM RIFF/WAVE file holding `clip` (what a person opens to listen to a
// synthesised sound, and what SDL_mixer can also load from memory).
std::vector<std::uint8_t> encodeWav(const PcmClip& clip);
// Writes encodeWav(clip) to `file`; false when the file cannot be written.
bool writeWav(const std::filesystem::path& file, const PcmClip& clip);

}  // namespace eb
