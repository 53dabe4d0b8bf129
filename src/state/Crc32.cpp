/*
 * Works bit by bit, without a table, over a register inverted at both ends.
 */
#include "state/Crc32.h"

namespace eb {

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t c : bytes) {
        crc ^= c;
        // The subtraction turns the lowest bit into a mask of all ones or zeros, replacing a
        // branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace eb
