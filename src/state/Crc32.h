#pragma once

#include <cstdint>
#include <span>

namespace eb {

// The CRC-32 of zip and PNG (IEEE 802.3) of `bytes`: files that travel (player data, run records)
// carry it, so that one damaged on its way is refused before it is read.
std::uint32_t crc32Of(std::span<const std::uint8_t> bytes);

}  // namespace eb
