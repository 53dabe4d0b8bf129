#pragma once

// Sprites are plain text, content/sprites/NAME.txt, one sheet per file:
//
//   # comment
//   palette ember          use the shared palette content/sprites/ember.palette
//   colour Z #ff00ff80     add or replace one palette character (#rrggbb or #rrggbbaa)
//   size 16 24             optional: every frame must be this size (pixels)
//   pivot 8 24             the point that sits on the object's position, pixels from the
//                          top-left (default: the middle of the bottom edge)
//   ppu 16                 pixels per world unit (16)
//   border 4 4 4 4         nine-slice borders left, top, right, bottom in pixels (none)
//   frame idle_0           a frame: the grid rows follow, one line each, up to a blank line
//   ..kk..
//   .kssk.
//   clip idle 6 loop idle_0 idle_1 idle_0*2    an animation: frames per second, loop or once,
//                                              frames by name (name*N shows it N ticks)
//
// '.' is always transparent; every other grid character must be in the palette. Palette files
// hold one colour a line, "k #140c1c optional description". All frames of a sheet have the
// same size; ragged rows, unknown characters and other mistakes are errors naming file and line.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/Image.h"

namespace eb {

// Grid characters and their colours.
using Palette = std::map<char, Rgba>;

// One named picture of a sprite sheet.
struct SpriteFrame {
    std::string name;
    PixelImage image;
};

// A named animation over frames of its sheet.
struct SpriteClip {
    std::string name;
    std::vector<int> frames;  // indices into SpriteSheet::frames, one per tick
    float fps = 8.0f;         // ticks per second
    bool loop = true;         // false: stays on the last frame
};

// A sprite as loaded from one text file: equally sized frames, where they are anchored, how
// big they are in the world, and the animation clips that play them.
struct SpriteSheet {
    std::string name;
    int width = 0;                // pixels, of every frame
    int height = 0;               // pixels
    float pivotX = 0.0f;          // pixels from the left edge
    float pivotY = 0.0f;          // pixels from the top edge
    float pixelsPerUnit = 16.0f;  // pixels per world unit
    std::array<int, 4> border{};  // nine-slice left, top, right, bottom (pixels)
    std::vector<SpriteFrame> frames;
    std::vector<SpriteClip> clips;

    const SpriteFrame* frame(std::string_view frameName) const;
    const SpriteClip* clip(std::string_view clipName) const;
};

// Finds a shared palette by name; throws MediaError when there is none.
using PaletteLookup = std::function<Palette(const std::string& name)>;

// Parses a palette file. Throws MediaError.
Palette parsePalette(std::string_view text, const std::string& source);
Palette loadPalette(const std::filesystem::path& file);

// Parses sprite text; `source` names it in errors and gives the default sheet name (its file
// stem). `palettes` resolves "palette NAME" lines. Throws MediaError.
SpriteSheet parseSpriteText(std::string_view text, const std::string& source,
                            const PaletteLookup& palettes = {});
// Reads a sprite file; "palette NAME" loads NAME.palette from the same folder.
SpriteSheet loadSpriteFile(const std::filesystem::path& file);

}  // namespace eb
