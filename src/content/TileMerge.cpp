/*
 * Scans the grid from the top left; each free cell starts a run to the right, which grows downward
 * and is then marked as covered and recorded. Covered cells no longer count as free, so each solid
 * cell lands in exactly one rectangle, and the result is ordered by top row, then by column.
 */
#include "content/TileMerge.h"

#include <cstddef>

namespace eb {

std::vector<TileRect> mergeTiles(std::span<const std::uint32_t> cells, int width, int height) {
    std::vector<TileRect> rects;
    if (width <= 0 || height <= 0) return rects;
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (cells.size() != w * h) return rects;

    std::vector<bool> covered(cells.size(), false);
    auto free = [&](std::size_t col, std::size_t row) {
        const std::size_t i = row * w + col;
        return cells[i] != 0 && !covered[i];
    };

    for (std::size_t row = 0; row < h; ++row) {
        for (std::size_t col = 0; col < w; ++col) {
            if (!free(col, row)) continue;
            std::size_t end = col + 1;
            while (end < w && free(end, row)) ++end;

            std::size_t bottom = row + 1;
            for (; bottom < h; ++bottom) {
                bool whole = true;
                for (std::size_t c = col; c < end && whole; ++c) whole = free(c, bottom);
                if (!whole) break;
                // Only an equal run merges: one that goes on past either end stays a row of
                // its own, so it is not cut into pieces under the rectangle above.
                const bool widerLeft = col > 0 && free(col - 1, bottom);
                // A run over columns 2 to 4 stops above a row that is solid from 2 to 6, because
                // column 5 is free there.
                const bool widerRight = end < w && free(end, bottom);
                if (widerLeft || widerRight) break;
            }

            for (std::size_t r = row; r < bottom; ++r)
                for (std::size_t c = col; c < end; ++c) covered[r * w + c] = true;
            rects.push_back({static_cast<int>(col), static_cast<int>(row),
                             static_cast<int>(end - col), static_cast<int>(bottom - row)});
            // The loop's own step then moves on to `end`, the first cell after the run.
            col = end - 1;
        }
    }
    return rects;
}

}  // namespace eb
