/*
 * Renders whole scenes without a window and checks chosen pixels against positions worked out from
 * the layout. A scene builder fills the scene, the engine's screen size is set to that of the
 * canvas, and OffscreenCanvas then draws the engine's state into RGBA bytes. Helpers place sprites
 * and a camera, and a small PNG reader checks the written file without an image library. The tests
 * cover placing, the file, sorting and anchoring at several screen shapes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/Render.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "sdl/SdlFixture.h"

namespace eb {
namespace {

using test::element;

constexpr int kW = 640, kH = 360;  // 36 pixels per unit with the camera's 5 units half height
constexpr Color kSky{0.1f, 0.2f, 0.3f, 1};

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};
// kSky in bytes: 0.1 * 255 = 25.5 becomes 26, 0.2 gives 51, and 76.5 becomes 77.
constexpr Pixel kSkyPixel{26, 51, 77};

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    Pixel at(int x, int y) const {
        // Rows run from the top, four bytes a pixel; alpha is left out. Nothing checks the range,
        // so x and y must lie inside the picture.
        std::size_t i = (std::size_t(y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// Reads back a PNG of stored deflate blocks, as the screenshot writer makes them.
Picture readStoredPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(in)), {});
    // PNG stores its numbers with the highest byte first.
    auto u32 = [&](std::size_t i) {
        return std::uint32_t(d[i]) << 24 | d[i + 1] << 16 | d[i + 2] << 8 | d[i + 3];
    };
    Picture p;
    std::vector<std::uint8_t> z;
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, n bytes of
    // data and a 4-byte checksum, so the next one is 12 + n further on. The checksums are not
    // compared.
    for (std::size_t i = 8; i + 8 <= d.size();) {
        std::uint32_t n = u32(i);
        std::string type(d.begin() + long(i + 4), d.begin() + long(i + 8));
        if (type == "IHDR") p.w = int(u32(i + 8)), p.h = int(u32(i + 12));
        // The compressed stream may be split over several IDAT chunks, so their data is joined
        // before it is unpacked.
        if (type == "IDAT") z.insert(z.end(), d.begin() + long(i + 8), d.begin() + long(i + 8 + n));
        i += 12 + n;
    }
    std::vector<std::uint8_t> raw;
    // Skips the 2-byte zlib header. A stored block has one flag byte, its length in two bytes, low
    // byte first, the inverted length in two more, then plain data, hence the step of 5 + n.
    for (std::size_t i = 2; i + 5 <= z.size();) {
        bool last = z[i] & 1;
        std::size_t n = z[i + 1] | z[i + 2] << 8;
        raw.insert(raw.end(), z.begin() + long(i + 5), z.begin() + long(i + 5 + n));
        i += 5 + n;
        // Stops at the block flagged as last, since the bytes after it are the stream's checksum
        // and not another block.
        if (last) break;
    }
    std::size_t row = std::size_t(p.w) * 4;
    for (int y = 0; y < p.h; ++y) {
        // Each row has a filter byte in front, which is skipped; this holds only for unfiltered
        // rows. For 640 pixels a row takes 2561 bytes.
        std::size_t at = y * (row + 1);
        // Too little data gives an empty picture, whose width 0 then fails the caller's size
        // check.
        if (raw.size() < at + row + 1) return {};
        p.rgba.insert(p.rgba.end(), raw.begin() + long(at + 1), raw.begin() + long(at + 1 + row));
    }
    return p;
}

SpriteRenderer& sprite(Scene& s, const std::string& sheet, Vec2 at, int order = 0,
                       const std::string& layer = "Default") {
    GameObject& o = s.createObject(sheet);
    o.transform().setPosition(at);
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = sheet;
    r.order = order;
    r.sortingLayer = layer;
    return r;
}

void camera(Scene& s) {
    auto& cam = s.createObject("Camera").addComponent<Camera>();
    cam.orthographicSize = 5;
    cam.background = kSky;
}

Picture draw(test::SdlFixture& f, int w, int h) {
    // The caller must already have given the engine the same screen size, or the layout will not
    // match the picture.
    FrontEndPaths paths;
    paths.content = EB_CONTENT_DIR;
    OffscreenCanvas canvas(w, h, paths);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(canvas.ok());
    canvas.draw(f.engine);
    return {w, h, canvas.pixels()};
}

// A level-like scene: ground, a warrior each way, a missing sprite and an interface.
void levelScene(Scene& s) {
    camera(s);
    sprite(s, "ground", {0, 0});     // pivot bottom left: x 320-356, y 144-180
    sprite(s, "warrior", {-3, -2});  // feet at (212, 252)
    sprite(s, "warrior", {3, -2}).transform().setLocalScale({-1, 1});  // feet at (428, 252)
    sprite(s, "no_such_sprite", {0, 3});  // magenta, centred at (320, 72)
    // At 640 x 360 a canvas unit is half a pixel, so the centre lands at (50, 50) and the panel
    // measures 60 x 40 pixels.
    auto& panel = element<Panel>(s, "TopLeft", {0, 1}, {100, -100}, {120, 80});
    panel.color = {1, 0, 0, 1};
    auto& fill = element<Image>(s, "Cooldown", {1, 0}, {-100, 100}, {100, 100});
    fill.color = {0, 1, 0, 1};
    // The image spans x 565-615, so the filled half ends at 590: pixel 575 is green and 605 is
    // sky.
    fill.fillAmount = 0.5f;
    fill.fillMethod = "horizontal";
    element<Button>(s, "Normal", {0, 0}, {100, 360}, {100, 100});
    element<Button>(s, "Off", {0, 0}, {300, 360}, {100, 100}).interactable = false;
}

TEST(Screenshot, DrawsWorldAndInterfaceWhereTheLayoutPutsThem) {
    test::SdlFixture f;
    f.engine.screenWidth = kW;
    f.engine.screenHeight = kH;
    f.load("T", levelScene);
    f.frames();
    Picture p = draw(f, kW, kH);

    EXPECT_EQ(p.at(5, 200), kSkyPixel);
    EXPECT_NE(p.at(338, 162), kSkyPixel) << "the ground tile";
    EXPECT_EQ(p.at(338, 140), kSkyPixel) << "above the ground tile";
    EXPECT_EQ(p.at(320, 72), (Pixel{255, 0, 255})) << "a missing sprite is a magenta box";
    EXPECT_EQ(p.at(50, 50), (Pixel{255, 0, 0})) << "the panel anchored top left";
    EXPECT_EQ(p.at(575, 310), (Pixel{0, 255, 0})) << "the filled half";
    EXPECT_EQ(p.at(605, 310), kSkyPixel) << "the empty half";
    EXPECT_EQ(p.at(50, 180), (Pixel{0x2f, 0x4f, 0x8f})) << "a button's face";
    EXPECT_EQ(p.at(150, 180), (Pixel{0x5a, 0x54, 0x68})) << "a switched-off button's face";

    // The mirrored warrior is the other one flipped about its feet (give or take a column:
    // 16 sprite pixels scale to 36 screen pixels).
    int same = 0, drawn = 0;
    for (int y = 198; y < 252; ++y)
        for (int i = 1; i < 35; ++i) {
            // The left warrior covers columns 194-229 and the mirrored one 410-445, so column 194
            // + i pairs with 445 - i. The outermost columns are left out.
            Pixel left = p.at(194 + i, y);
            drawn += !(left == kSkyPixel);
            same +=
                left == p.at(445 - i, y) || left == p.at(444 - i, y) || left == p.at(446 - i, y);
        }
    // Without this, two empty patches of sky would pass as a perfect match.
    EXPECT_GT(drawn, 500);
    // Of the 34 * 54 = 1836 pixels compared, at most 10 may differ.
    EXPECT_GE(same, 34 * 54 - 10);
}

TEST(Screenshot, PngFileHoldsThePicture) {
    test::SdlFixture f;
    f.engine.screenWidth = kW;
    f.engine.screenHeight = kH;
    f.load("T", levelScene);
    f.frames();
    FrontEndPaths paths;
    paths.content = EB_CONTENT_DIR;
    OffscreenCanvas canvas(kW, kH, paths);
    canvas.draw(f.engine);
    auto file = f.dir.path() / "shot.png";
    ASSERT_TRUE(canvas.writePng(file));
    Picture p = readStoredPng(file);
    ASSERT_EQ(p.w, kW);
    ASSERT_EQ(p.h, kH);
    EXPECT_EQ(p.rgba, canvas.pixels());
    // A missing folder must make the write report failure.
    EXPECT_FALSE(canvas.writePng(f.dir.path() / "no" / "such" / "folder.png"));
}

TEST(Screenshot, SortingLayerThenOrderDecidesWhatIsOnTop) {
    struct Case {
        const char* layer;
        int order;
        bool magentaOnTop;
    };
    // The ground lies in Default at order 0. Order decides within that layer only: 100 in
    // Background stays behind and -100 in Foreground stays in front.
    const Case cases[] = {{"Default", 1, true},
                          {"Default", -1, false},
                          {"Background", 100, false},
                          {"Foreground", -100, true}};
    for (const Case& c : cases) {
        test::SdlFixture f;
        f.engine.screenWidth = kW;
        f.engine.screenHeight = kH;
        f.load("T", [&](Scene& s) {
            camera(s);
            // Centred on the ground tile, so both cover the probed pixel (338, 162).
            sprite(s, "no_such_sprite", {0.5f, 0.5f}, c.order, c.layer);
            sprite(s, "ground", {0, 0});
        });
        Picture p = draw(f, kW, kH);
        SCOPED_TRACE(testing::Message() << c.layer << " " << c.order);
        EXPECT_EQ(p.at(338, 162) == (Pixel{255, 0, 255}), c.magentaOnTop);
    }
}

TEST(Screenshot, AnchoredCornersStayOnScreenFromFourByThreeToUltraWide) {
    for (int w : {480, 640, 702, 840}) {  // 4:3, 16:9, 19.5:9, 21:9 at 360 lines
        test::SdlFixture f;
        f.engine.screenWidth = w;
        f.engine.screenHeight = kH;
        // There is no camera in this scene; the interface must be drawn without one.
        f.load("T", [](Scene& s) {
            element<Panel>(s, "TopRight", {1, 1}, {-60, -60}, {80, 80}).color = {1, 0, 0, 1};
            element<Panel>(s, "Bottom", {0.5f, 0}, {0, 60}, {80, 80}).color = {0, 0, 1, 1};
        });
        Picture p = draw(f, w, kH);
        SCOPED_TRACE(w);
        EXPECT_EQ(p.at(w - 30, 30), (Pixel{255, 0, 0}));
        EXPECT_EQ(p.at(w / 2, kH - 30), (Pixel{0, 0, 255}));
    }
}

}  // namespace
}  // namespace eb
