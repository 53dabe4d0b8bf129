#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eb {

// Draws a sprite (or its animator's current clip) at the object's transform, by sorting layer
// and order; a negative horizontal scale mirrors it.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    std::string sortingLayer = "Default";
    int order = 0;
};

// Draws a grid of tiles from one sprite sheet, each cell one frame stretched over
// `cellSize`. The object's position is the grid's bottom-left corner and rows run from the top;
// the transform's scale sizes the cells (it neither mirrors nor turns the grid). A frame the
// sheet lacks shows frame 0. Only the cells in view are drawn.
class TileMapRenderer : public Component {
public:
    static constexpr int kEmpty = -1;  // a cell with no tile

    std::string sprite;
    int width = 0;           // cells
    int height = 0;          // cells
    std::vector<int> tiles;  // frame index per cell, row by row from the top, kEmpty for none
    std::vector<int> flips;  // per cell: 1 mirrored, 2 upside down, 4 turned (swap x and y);
                             // empty when nothing is flipped
    Vec2 cellSize{1, 1};     // units
    Color color{1, 1, 1, 1};
    std::string sortingLayer = "Ground";
    int order = 0;

    // The frame at a cell (kEmpty outside the grid) and its flip bits.
    int tile(int column, int row) const { return at(tiles, column, row, kEmpty); }
    int flip(int column, int row) const { return at(flips, column, row, 0); }

private:
    int at(const std::vector<int>& cells, int column, int row, int outside) const {
        if (column < 0 || row < 0 || column >= width || row >= height) return outside;
        std::size_t i = std::size_t(row) * std::size_t(width) + std::size_t(column);
        return i < cells.size() ? cells[i] : outside;
    }
};

// A picture behind the level that fills the view's height, repeats side by side and follows
// the camera sideways at `factor` of its movement: 0 stays put in the world, 1 stays put on the
// screen, so far layers take a high factor and near ones a low one.
class ParallaxBackground : public Component {
public:
    std::string sprite;
    float factor = 0.5f;  // share of the camera's sideways movement it follows, 0 to 1
    Color color{1, 1, 1, 1};
    std::string sortingLayer = "Background";
    int order = 0;
};

// The orthographic camera: `orthographicSize` is half the visible height in units; the width
// follows the screen's aspect ratio.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color background{0.08f, 0.07f, 0.12f, 1.0f};

    void awake() override;
    void onDestroy() override;
    // The camera that draws the scene: the first one created in it.
    static Camera* main();
    float halfWidth() const;
};

}  // namespace eb
