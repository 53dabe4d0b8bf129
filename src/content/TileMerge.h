#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace eb {

// A rectangle of whole tiles in a tile layer: column and row of its top-left tile (rows count
// down from the top, as Tiled stores them) and its extent, all in tiles.
struct TileRect {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TileRect&) const = default;
};

// Covers the non-empty cells (gid != 0) of a width x height grid, stored row by row from the
// top, with few non-overlapping rectangles: each row is cut into its longest horizontal runs,
// and a run grows downward for as long as the row below holds exactly the same run (same first
// and last column, nothing solid either side). Wide runs first keep walkable tops in one piece,
// so a body sliding along the ground does not catch on seams, and a hill over a wide floor stays
// one box per step. A grid whose size does not match `cells` gives no rectangles.
std::vector<TileRect> mergeTiles(std::span<const std::uint32_t> cells, int width, int height);

}  // namespace eb
