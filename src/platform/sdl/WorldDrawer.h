#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/SortingLayers.h"
#include "platform/sdl/WorldView.h"

namespace eb {

class Scene;
class SpriteRenderer;
class WorldLabel;
class TextureCache;
class TextCache;

// Draws the world: every shown sprite (its animator's clip frame when it has one) and world
// label, back to front by sorting layer, then order, then creation. A negative scale mirrors a
// sprite, the transform's rotation turns it round its pivot.
class WorldDrawer {
public:
    WorldDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& text,
                const SortingLayers& layers);

    // The view of the scene's main camera (or the default view when it has none).
    static WorldView viewOf(int width, int height);
    void draw(Scene& scene, const WorldView& view);

private:
    struct Item {
        int rank;
        int order;
        const SpriteRenderer* sprite;
        const WorldLabel* label;
    };
    void collect(Scene& scene);
    void drawSprite(const SpriteRenderer& s, const WorldView& view);
    void drawLabel(const WorldLabel& l, const WorldView& view);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextCache& text_;
    const SortingLayers& layers_;
    std::vector<Item> items_;
};

}  // namespace eb
