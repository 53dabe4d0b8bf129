#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/ScaledFrameCache.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/SortingLayers.h"
#include "platform/sdl/WorldView.h"

namespace eb {

class Component;
class Scene;
class SpriteRenderer;
class TileMapRenderer;
class ParallaxBackground;
class WorldLabel;
class TextureCache;
class TextCache;
struct SpriteTexture;

// Draws the world: every shown background, tile map, sprite (its animator's clip frame when it
// has one) and world label, back to front by sorting layer, then order, then creation. A
// negative scale mirrors a sprite, the transform's rotation turns it round its pivot.
//
// Unturned sprites are copied from ready copies at their on-screen size, facing and colour
// (made again when the zoom or the window's size changes them). Tile maps are baked in blocks of
// cells into textures at the sheet's own resolution and only the cells in view are copied out of
// them; a block is baked again when its cells change. Backgrounds are scaled once to the screen's
// height, so each frame copies them pixel for pixel. Drawing in software, tile maps are instead
// scaled in smaller blocks to the screen's pixels per cell once the zoom holds still, and those
// blocks and the see-through backgrounds are copied straight to the screen run-length encoded
// (SoftwareTarget): scaling and blending whole screens of pixels every frame is what made
// software frames slow. What a map or background no longer drawn held
// is let go at the end of the frame.
class WorldDrawer {
public:
    static constexpr int kTileBlock = 32;  // cells a side of one baked block of a tile map

    static constexpr int kDirectBlock = 8;         // cells a side of one block scaled to the screen
    static constexpr int kKeepDirectFrames = 120;  // frames a scaled block outlives its last draw

    WorldDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& text,
                const SortingLayers& layers, SoftwareTarget& target);
    ~WorldDrawer();
    WorldDrawer(const WorldDrawer&) = delete;
    WorldDrawer& operator=(const WorldDrawer&) = delete;

    // The view of the scene's main camera (or the default view when it has none).
    static WorldView viewOf(int width, int height);
    void draw(Scene& scene, const WorldView& view);

private:
    enum class Kind { Sprite, Label, Tiles, Background };
    struct Item {
        int rank;
        int order;
        Kind kind;
        const Component* component;
    };
    // One block of a tile map as drawn last: its texture (none when every cell is empty) and a
    // fingerprint of the cells it was baked from.
    struct TileBlock {
        SDL_Texture* texture = nullptr;
        std::uint64_t stamp = 0;
        bool baked = false;
    };
    struct TileMapCache {
        const SpriteTexture* sheet = nullptr;
        int width = 0, height = 0;  // cells
        std::vector<TileBlock> blocks;
        std::uint64_t drawnFrame = 0;
    };
    // Drawing in software: a block of a tile map scaled to the screen's pixels per cell, copied
    // straight to the screen (none when every cell is empty).
    struct DirectBlock {
        SDL_Surface* picture = nullptr;
        std::uint64_t stamp = 0;  // the cells and the size it was made for
        std::uint64_t drawnFrame = 0;
        bool made = false;
    };
    struct BackgroundCache {
        SDL_Texture* texture = nullptr;
        SDL_Surface* picture = nullptr;  // the same pixels, to copy straight to the screen
        int width = 0;                   // pixels
        bool opaque = false;
        std::uint64_t drawnFrame = 0;
    };

    void collect(Scene& scene);
    void drawSprite(const SpriteRenderer& s, const WorldView& view);
    void drawLabel(const WorldLabel& l, const WorldView& view);
    void drawTiles(const TileMapRenderer& m, const WorldView& view);
    // The cells c0..c1 × r0..r1 in view, as scaled blocks copied straight to the screen.
    void drawTilesDirect(const TileMapRenderer& m, const SpriteTexture& sheet,
                         const WorldView& view, int c0, int c1, int r0, int r1);
    void drawBackground(const ParallaxBackground& b, const WorldView& view);
    TileMapCache& tileCache(const TileMapRenderer& m, const SpriteTexture& sheet);
    const TileBlock& tileBlock(TileMapCache& cache, const TileMapRenderer& m, int bx, int by);
    // The sheet's first frame at `height` pixels with the colour multiplied in.
    BackgroundCache* backgroundCache(const SpriteTexture& sheet, int height, Color color);
    void releaseUndrawn();

    SDL_Renderer* renderer_;
    SoftwareTarget& target_;
    TextureCache& textures_;
    TextCache& text_;
    const SortingLayers& layers_;
    std::vector<Item> items_;
    std::unordered_map<const TileMapRenderer*, TileMapCache> tileMaps_;
    // By sheet, height and colour (its four channels as bytes).
    std::map<std::tuple<const SpriteTexture*, int, std::uint32_t>, BackgroundCache> backgrounds_;
    std::map<std::pair<const TileMapRenderer*, int>, DirectBlock> directBlocks_;
    ScaledFrameCache scaled_;  // sprites at the size, facing and colour they are shown
    std::uint64_t frame_ = 0;
    float lastPixelsPerUnit_ = 0.0f;
    int steadyScaleFrames_ = 0;  // frames the view's scale has stayed the same
};

}  // namespace eb
