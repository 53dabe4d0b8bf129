#pragma once

#include <cstdint>
#include <vector>

namespace eb {

// One RGBA colour, 8 bits per channel, not premultiplied.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A picture in memory: rows from the top, four bytes (R, G, B, A) per pixel, alpha not
// premultiplied. Sprite frames load into these and the renderer turns them into textures.
struct PixelImage {
    int width = 0;                   // pixels
    int height = 0;                  // pixels
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes

    Rgba at(int x, int y) const {
        const std::size_t i = (std::size_t(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

}  // namespace eb
