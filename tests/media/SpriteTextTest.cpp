/*
 * Runs sprite sheets written as text through the parser and checks both what a good sheet yields
 * (pixels, pivot, clips) and what a bad one says. The grid and clip tests share kSheet and go
 * through parse, which fixes the path and supplies a palette held in memory. errorOf turns a
 * MediaError into its text, so that the table of mistakes can compare wording and line numbers.
 * The last test gives palette text straight to parsePalette.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/media/MediaError.h"
#include "platform/media/SpriteText.h"

namespace eb {
namespace {

const Palette kShared = {{'k', {0x10, 0x20, 0x30, 255}}, {'r', {200, 40, 40, 255}}};

// Answers the parser's lookup for a "palette" line. The bare text thrown here has to reach the
// caller as ":1: palette 'nothere': no such palette", so the parser must add the position and the
// name itself.
Palette sharedPalette(const std::string& name) {
    if (name == "test") return kShared;
    throw MediaError("no such palette");
}

SpriteSheet parse(const std::string& text) {
    return parseSpriteText(text, "sprites/hero.txt", sharedPalette);
}

// Only MediaError is caught, so an exception of another type escapes and fails the test. A text
// that parses gives "(no error)", which matches no expected message.
std::string errorOf(const std::string& text) {
    try {
        parse(text);
    } catch (const MediaError& e) {
        return e.what();
    }
    return "(no error)";
}

// Frame a ends at a blank line while frame b runs straight into a clip line, and both endings have
// to work.
const char* kSheet = R"(# a test sheet
palette test
colour g #00ff0080
pivot 1 3
ppu 8

frame a
.kr
gk.
kkk

frame b
rrr
...
..g
clip walk 12 loop a b*2
clip hit 4 once b
)";

TEST(SpriteText, GridCharactersBecomePaletteColours) {
    const SpriteSheet s = parse(kSheet);
    EXPECT_EQ(s.name, "hero");
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(s.height, 3);
    EXPECT_FLOAT_EQ(s.pivotX, 1.0f);
    EXPECT_FLOAT_EQ(s.pivotY, 3.0f);
    EXPECT_FLOAT_EQ(s.pixelsPerUnit, 8.0f);
    ASSERT_EQ(s.frames.size(), 2u);
    const PixelImage& a = s.frames[0].image;
    ASSERT_EQ(a.rgba.size(), 36u);
    EXPECT_EQ(a.at(0, 0), (Rgba{0, 0, 0, 0}));             // '.' is transparent
    EXPECT_EQ(a.at(1, 0), (Rgba{0x10, 0x20, 0x30, 255}));  // from the shared palette
    EXPECT_EQ(a.at(2, 0), (Rgba{200, 40, 40, 255}));
    EXPECT_EQ(a.at(0, 1), (Rgba{0, 255, 0, 0x80}));        // a local colour with alpha
    // The bottom row ends in k and the top row in r, so an image stored upside down would give r's
    // colour here.
    EXPECT_EQ(a.at(2, 2), (Rgba{0x10, 0x20, 0x30, 255}));  // bottom-right: rows run top-down
    EXPECT_EQ(s.frames[1].image.at(2, 2), (Rgba{0, 255, 0, 0x80}));
    EXPECT_EQ(s.frames[1].image.at(0, 1).a, 0);
}

TEST(SpriteText, ClipsListFramesWithHolds) {
    const SpriteSheet s = parse(kSheet);
    const SpriteClip* walk = s.clip("walk");
    ASSERT_NE(walk, nullptr);
    // a is frame 0 and b is frame 1; b*2 lists b twice, giving 0, 1, 1.
    EXPECT_EQ(walk->frames, (std::vector<int>{0, 1, 1}));
    EXPECT_FLOAT_EQ(walk->fps, 12.0f);
    EXPECT_TRUE(walk->loop);
    ASSERT_NE(s.clip("hit"), nullptr);
    EXPECT_FALSE(s.clip("hit")->loop);
    EXPECT_EQ(s.clip("run"), nullptr);
    EXPECT_EQ(s.frame("b"), &s.frames[1]);
}

TEST(SpriteText, DefaultsAndWindowsLineEndings) {
    // No pivot, ppu or palette lookup is given. The default pivot is half the width and the full
    // height, (4 / 2, 2), as y counts down from the top. A carriage return left in place would
    // make the first row five characters wide.
    const SpriteSheet s =
        parseSpriteText("colour x #ffffff\r\nframe only\r\n.x..\r\nxxxx\r\n", "one.txt");
    EXPECT_EQ(s.width, 4);
    EXPECT_EQ(s.height, 2);
    EXPECT_FLOAT_EQ(s.pivotX, 2.0f);  // bottom middle
    EXPECT_FLOAT_EQ(s.pivotY, 2.0f);
    EXPECT_FLOAT_EQ(s.pixelsPerUnit, 16.0f);
    EXPECT_EQ(s.frames[0].image.at(1, 0), (Rgba{255, 255, 255, 255}));
}

TEST(SpriteText, MistakesNameTheFileAndLine) {
    struct Case {
        std::string text;
        const char* mentions;
    };
    const Case cases[] = {
        {"palette test\nframe a\nkk\nk\n",
         "sprites/hero.txt:4: row 2 of frame 'a' is 1 pixels wide"},
        {"palette test\nframe a\nkz\n",
         "sprites/hero.txt:3: unknown palette character 'z' at column 2"},
        {"palette test\nframe a\nk k\n", ":3: a grid row may not contain spaces"},
        {"palette test\nframe a\nkk\n\nframe b\nkkk\n",
         ":5: frame 'b' is 3x1, the sprite's frames are 2x1"},
        {"palette test\nsize 2 2\nframe a\nkk\n", "frame 'a' is 2x1, the sprite's frames are 2x2"},
        {"palette test\nframe a\nk\n\nframe a\nk\n", ":5: frame 'a' is defined twice"},
        {"palette test\nframe a\n\n", ":2: frame 'a' has no rows"},
        {"palette nothere\n", ":1: palette 'nothere': no such palette"},
        {"colour kk #000000\n", ":1: 'kk': a palette key is one character"},
        {"colour . #000000\n", "a palette key is one character other than '.'"},
        {"colour k #12345\n", ":1: '#12345' is not a colour"},
        {"colour k #gg0000\n", "'#gg0000' is not a colour"},
        {"palette test\npivot 9 0\nframe a\nk\n", ":2: the pivot (9, 0) is outside the 1x1 frame"},
        {"palette test\npivot x 0\n", ":2: 'x' is not a valid pivot x"},
        {"palette test\nppu 0\n", ":2: pixels per unit must be positive"},
        {"palette test\nborder 1 0 1 0\nframe a\nk\n", ":2: the borders are wider than the frame"},
        {"palette test\nframe a\nk\nclip run 8 loop a b\n", ":4: clip 'run' names no frame 'b'"},
        {"palette test\nframe a\nk\nclip run 8 forever a\n", "'forever': expected loop or once"},
        {"palette test\nframe a\nk\nclip run 0 loop a\n", "the frame rate must be above 0"},
        {"palette test\nframe a\nk\nclip run 8 loop a*0\n", "a frame repeat count must be 1 to 64"},
        {"palette test\nwobble 3\n", ":2: unknown line 'wobble'"},
        {"palette test\n", "the sprite has no frames"},
    };
    for (const Case& c : cases) {
        const std::string message = errorOf(c.text);
        EXPECT_NE(message.find("sprites/hero.txt:"), std::string::npos) << message;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.text << "\n -> " << message;
    }
}

TEST(SpriteText, PaletteFiles) {
    // Words after the colour are accepted, and eight digits carry the alpha. A repeated key is an
    // error, not an overwrite, and so is a palette with no entries.
    const Palette p =
        parsePalette("# the palette\nk #000000 outline\nY #fce878ff pale gold\n", "p");
    EXPECT_EQ(p.size(), 2u);
    EXPECT_EQ(p.at('Y'), (Rgba{0xfc, 0xe8, 0x78, 0xff}));
    EXPECT_THROW(parsePalette("k #000000\nk #ffffff\n", "p"), MediaError);
    EXPECT_THROW(parsePalette("# nothing\n", "p"), MediaError);
    EXPECT_THROW(loadSpriteFile("/nonexistent/sprite.txt"), MediaError);
}

}  // namespace
}  // namespace eb
