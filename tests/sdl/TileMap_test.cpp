// Pictures of tile maps, backgrounds and scaled interface elements, drawn by the software
// renderer from small sheets written by the tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Render.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "sdl/SdlFixture.h"

namespace eb {
namespace {

using test::element;

constexpr int kW = 640, kH = 360;  // 36 pixels per unit with the camera's 5 units half height

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Pixel& p) {
    return o << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

constexpr Pixel kSky{26, 51, 77};
constexpr Pixel kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

// Sheets of solid colours: "cells" has 4×4 frames red, green and blue-over-yellow (to see a
// flip); "sky" is an 8×4 picture, its left half red and its right half green.
void writeSheets(const std::filesystem::path& content) {
    std::filesystem::create_directories(content / "sprites");
    std::ofstream(content / "sprites" / "cells.txt") << R"(colour R #ff0000
colour G #00ff00
colour B #0000ff
colour Y #ffff00
frame red
RRRR
RRRR
RRRR
RRRR

frame green
GGGG
GGGG
GGGG
GGGG

frame split
BBBB
BBBB
YYYY
YYYY
)";
    std::ofstream(content / "sprites" / "sky.txt") << R"(colour R #ff0000
colour G #00ff00
frame sky
RRRRGGGG
RRRRGGGG
RRRRGGGG
RRRRGGGG
)";
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    Pixel at(int x, int y) const {
        std::size_t i = (std::size_t(y) * kW + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

struct TileMapPicture : ::testing::Test {
    test::SdlFixture f;
    std::unique_ptr<OffscreenCanvas> canvas;

    void SetUp() override {
        f.engine.screenWidth = kW;
        f.engine.screenHeight = kH;
        writeSheets(f.dir.path() / "content");
        FrontEndPaths paths;
        paths.content = f.dir.path() / "content";
        canvas = std::make_unique<OffscreenCanvas>(kW, kH, paths);
        ASSERT_TRUE(canvas->ok());
    }
    void load(SceneBuilder build) {
        f.load("T", [build = std::move(build)](Scene& s) {
            auto& cam = s.createObject("Camera").addComponent<Camera>();
            cam.orthographicSize = 5;
            cam.background = {0.1f, 0.2f, 0.3f, 1};
            build(s);
        });
    }
    Picture draw() {
        canvas->draw(f.engine);
        return {canvas->pixels()};
    }
    static TileMapRenderer& tiles(Scene& s, Vec2 corner, int width, int height,
                                  std::vector<int> cells) {
        GameObject& o = s.createObject("Tiles");
        o.transform().setPosition(corner);
        auto& m = o.addComponent<TileMapRenderer>();
        m.sprite = "cells";
        m.width = width;
        m.height = height;
        m.tiles = std::move(cells);
        return m;
    }
};

TEST_F(TileMapPicture, CellsShowTheirFramesWhereTheyLieAndNothingElsewhere) {
    load([](Scene& s) {
        // Bottom-left corner at (-2, -1): columns from x 248 px, rows from y 144 px, 36 px each.
        auto& m = tiles(s, {-2, -1}, 4, 2, {0, -1, 2, 7, 1, 1, 2, -1});
        m.flips = {0, 0, 0, 0, 0, 0, 2, 0};  // the lower split cell upside down
    });
    Picture p = draw();
    struct Case {
        int x, y;
        Pixel want;
        const char* what;
    };
    const Case cases[] = {
        {266, 162, kRed, "frame 0"},
        {302, 162, kSky, "an empty cell"},
        {338, 150, kBlue, "the split frame's top"},
        {338, 174, kYellow, "the split frame's bottom"},
        {374, 162, kRed, "a frame the sheet lacks shows frame 0"},
        {266, 198, kGreen, "frame 1"},
        {302, 198, kGreen, "frame 1 again"},
        {338, 186, kYellow, "upside down: yellow on top"},
        {338, 210, kBlue, "upside down: blue below"},
        {374, 198, kSky, "an empty cell"},
        {246, 162, kSky, "left of the grid"},
        {266, 142, kSky, "above the grid"},
        {266, 217, kSky, "below the grid"},
    };
    for (const Case& c : cases) EXPECT_EQ(p.at(c.x, c.y), c.want) << c.what;
}

TEST_F(TileMapPicture, LongMapReachesBothScreenEdgesWithoutSeamsAsTheCameraMoves) {
    // 100 cells, four baked blocks; the camera looks across block edges at x 32 and 64, then
    // past the map's right end (x 100, 500 px).
    load([](Scene& s) { tiles(s, {0, 0}, 100, 1, std::vector<int>(100, 0)); });
    for (float x : {32.0f, 47.3f, 64.0f, 95.0f}) {
        Camera::main()->transform().setPosition({x, 0});
        Picture p = draw();
        int gaps = 0;
        for (int px = 0; px < kW; ++px) gaps += !(p.at(px, 162) == kRed);
        EXPECT_EQ(gaps, x == 95.0f ? kW - 500 : 0) << "camera at " << x;
    }
}

TEST_F(TileMapPicture, ASteadyZoomDrawsScaledBlocksLikeTheRendererWithoutSeams) {
    // 38.3 pixels a unit: cell edges fall between pixels. The first draw goes through the
    // renderer; once the zoom has held still, blocks scaled to the screen are copied instead.
    load([](Scene& s) { tiles(s, {-40, -1}, 80, 2, std::vector<int>(160, 2)); });
    Camera::main()->orthographicSize = 4.7f;
    for (float x : {0.0f, 3.37f, -11.9f}) {
        Camera::main()->transform().setPosition({x, 0.21f});
        Picture first = draw();
        draw();
        Picture steady = draw();
        int differing = 0, gaps = 0;
        for (int y = 0; y < kH; ++y)
            for (int px = 0; px < kW; ++px) differing += !(first.at(px, y) == steady.at(px, y));
        for (int px = 0; px < kW; ++px) gaps += steady.at(px, 170) == kSky;
        EXPECT_EQ(gaps, 0) << "camera at " << x;
        EXPECT_LT(differing, kW * kH / 100) << "at most texel edges a pixel apart; camera at " << x;
    }
}

TEST_F(TileMapPicture, ChangedCellIsDrawnAnewAndAHiddenMapIsNot) {
    TileMapRenderer* m = nullptr;
    load([&m](Scene& s) { m = &tiles(s, {0, 0}, 2, 1, {0, 0}); });
    EXPECT_EQ(draw().at(338, 162), kRed);
    m->tiles[0] = 1;
    EXPECT_EQ(draw().at(338, 162), kGreen);
    m->tiles[0] = TileMapRenderer::kEmpty;
    EXPECT_EQ(draw().at(338, 162), kSky);
    EXPECT_EQ(draw().at(374, 162), kRed) << "the other cell stays";
    m->gameObject().setActive(false);
    EXPECT_EQ(draw().at(374, 162), kSky);
    m->gameObject().setActive(true);
    EXPECT_EQ(draw().at(374, 162), kRed);
}

TEST_F(TileMapPicture, BackgroundFillsTheViewAndFollowsTheCameraByItsFactor) {
    // The 8×4 picture scales to 720×360 px: red for its first 360 px, then green. Its left edge
    // starts at the object's x (0) as the camera sees it at `factor` of its way.
    struct Case {
        float factor, cameraX;
        Pixel at300, at330;
    };
    const Case cases[] = {
        {0.0f, 0.0f, kGreen, kRed},  // left edge at 320 px: green before it, red after
        {0.0f, 1.0f, kRed, kRed},    // the world moved 36 px left: the edge at 284 px
        {1.0f, 1.0f, kGreen, kRed},  // stays on screen
        {0.5f, 2.0f, kRed, kRed},    // half of 72 px: the edge at 284 px
    };
    for (const Case& c : cases) {
        load([&c](Scene& s) {
            auto& b = s.createObject("Sky").addComponent<ParallaxBackground>();
            b.sprite = "sky";
            b.factor = c.factor;
        });
        Camera::main()->transform().setPosition({c.cameraX, 0});
        Picture p = draw();
        SCOPED_TRACE(testing::Message() << "factor " << c.factor << " camera " << c.cameraX);
        EXPECT_EQ(p.at(300, 10), c.at300);
        EXPECT_EQ(p.at(330, 350), c.at330);
    }
}

TEST_F(TileMapPicture, BackgroundDrawsBehindTilesAndAMissingOneLeavesTheSky) {
    load([](Scene& s) {
        s.createObject("Sky").addComponent<ParallaxBackground>().sprite = "sky";
        s.createObject("Gone").addComponent<ParallaxBackground>().sprite = "no_such_sky";
        tiles(s, {0, 0}, 1, 1, {2});
    });
    Picture p = draw();
    EXPECT_EQ(p.at(338, 150), kBlue) << "the tile over the background";
    EXPECT_EQ(p.at(600, 100), kRed) << "the background, not a magenta box";
}

TEST_F(TileMapPicture, ScaledInterfaceElementShrinksAboutItsPivot) {
    // A 200×100 canvas-unit bar (100×50 px) centred on the screen: x 270-370 px.
    struct Case {
        float pivotX, scaleX;
        bool scaleParent;
        int firstRed, lastRed;  // pixel columns on row 180
    };
    const Case cases[] = {
        {0.5f, 1.0f, false, 270, 369},  {0.0f, 0.5f, false, 270, 319},
        {1.0f, 0.25f, false, 345, 369}, {0.5f, 0.5f, false, 295, 344},
        {0.0f, 0.5f, true, 270, 319},   {0.5f, 0.0f, false, -1, -1},
    };
    for (const Case& c : cases) {
        load([&c](Scene& s) {
            auto& frame = element<Panel>(s, "Frame", {0.5f, 0.5f}, {}, {200, 100});
            frame.color = {0, 0, 0, 0};
            auto& bar = element<Image>(s, "Bar", {0.5f, 0.5f}, {}, {0, 0}, &frame.gameObject());
            bar.anchorMin = {0, 0};
            bar.anchorMax = {1, 1};
            bar.color = {1, 0, 0, 1};
            frame.pivot.x = bar.pivot.x = c.pivotX;
            // Moving the pivot must not move the unscaled bar.
            frame.position.x = (c.pivotX - 0.5f) * 200;
            GameObject& scaled = c.scaleParent ? frame.gameObject() : bar.gameObject();
            scaled.transform().setLocalScale({c.scaleX, 1});
        });
        Picture p = draw();
        int first = -1, last = -1;
        for (int x = 0; x < kW; ++x)
            if (p.at(x, 180) == kRed) {
                if (first < 0) first = x;
                last = x;
            }
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivotX << " scale " << c.scaleX
                                        << (c.scaleParent ? " on the parent" : ""));
        EXPECT_EQ(first, c.firstRed);
        EXPECT_EQ(last, c.lastRed);
    }
}

}  // namespace
}  // namespace eb
