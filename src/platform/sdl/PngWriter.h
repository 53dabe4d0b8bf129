#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace eb {

// The bytes of a PNG file (8-bit RGBA, no interlace) of `rgba`: rows from the top, four bytes a
// pixel. The image data is stored without compression, which keeps the writer small and
// exact; screenshots are for tests and bug reports, not for shipping.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// Writes encodePng() to `file`; false when it cannot (the caller tells why it wanted it).
bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace eb
