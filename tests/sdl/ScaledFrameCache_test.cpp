/*
 * Asks the cache for scaled copies of tiny sheets, copies them onto a software canvas and reads
 * single pixels back. The key to a copy is what get() is asked for, and endFrame() marks the
 * passing of a frame, by which unused copies age. The tests cover the picture itself, refused
 * requests, dropping by age and by pixel budget, and nine-slice borders. Each test declares the
 * canvas before the cache, so the renderer is destroyed after the cache that uses it.
 */
#include "platform/sdl/ScaledFrameCache.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/sdl/Blit.h"

namespace eb {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// A software renderer on a small picture, cleared to black, to copy ready frames onto.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit Canvas(int w, int h) {
        // The last argument 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // This renderer draws straight into the surface's memory, which is what lets at() read the
        // result.
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    ~Canvas() {
        // The renderer goes first because it still refers to the surface.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void copy(SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(renderer, t, nullptr, &dst);
        // SDL may hold draw calls back in a queue; presenting carries them out, so at() sees this
        // copy.
        SDL_RenderPresent(renderer);
    }
    Rgba at(int x, int y) const {
        // The pitch is in bytes, so it is divided by 4 to step in whole pixels.
        Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, surface->format, &r, &g, &b);
        // Alpha is reported as 255 whatever is stored, to compare equal with the opaque colours
        // below.
        return {r, g, b, 255};
    }
};

// A sheet of one w x h frame, its pixels given row by row.
SpriteTexture sheetOf(SDL_Renderer* r, int w, int h, const std::vector<Rgba>& px) {
    SpriteTexture s;
    s.frameWidth = w;
    s.frameHeight = h;
    s.frameNames = {"only"};
    // px must hold w * h entries, since the texture below is made from the bare pointer and the
    // two sizes.
    for (const Rgba& p : px) s.pixels.insert(s.pixels.end(), p.begin(), p.end());
    s.atlas = blit::texture(r, w, h, s.pixels.data());
    return s;
}

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

TEST(ScaledFrameCache, StretchesMirrorsAndTintsToTheAskedSize) {
    Canvas c(8, 4);
    SpriteTexture s = sheetOf(c.renderer, 2, 1, {kRed, kBlue});
    ScaledFrameCache cache(c.renderer);
    const SDL_Rect whole{0, 0, 2, 1};

    SDL_Texture* plain = cache.get(s, whole, 4, 2, false, {});
    ASSERT_NE(plain, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(plain, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    c.copy(plain);
    EXPECT_EQ(c.at(0, 0), kRed);
    EXPECT_EQ(c.at(1, 1), kRed);
    EXPECT_EQ(c.at(2, 0), kBlue);
    EXPECT_EQ(c.at(3, 1), kBlue);

    // The canvas is not cleared between copies; each one is opaque, 4 x 2, and covers the last.
    c.copy(cache.get(s, whole, 4, 2, true, {1, 1, 1, 1}));
    EXPECT_EQ(c.at(0, 0), kBlue) << "mirrored";
    EXPECT_EQ(c.at(3, 0), kRed);

    // The source is the blue pixel alone, and halving red leaves it unchanged because it has no
    // red.
    c.copy(cache.get(s, {1, 0, 1, 1}, 4, 2, false, {0.5f, 1, 1, 1}));
    EXPECT_EQ(c.at(3, 1), kBlue) << "part of the frame";
    c.copy(cache.get(s, whole, 4, 2, false, {0.5f, 1, 1, 1}));
    // 255 * 0.5 = 127.5, which comes out as 128.
    EXPECT_EQ(c.at(0, 0), (Rgba{128, 0, 0, 255})) << "tinted as the renderer tints";
}

TEST(ScaledFrameCache, KeepsEachSizeApartAndDropsWhatIsNotAskedFor) {
    Canvas c(8, 8);
    SpriteTexture s = sheetOf(c.renderer, 1, 1, {kGreen});
    ScaledFrameCache cache(c.renderer);
    const SDL_Rect px{0, 0, 1, 1};
    SDL_Texture* small = cache.get(s, px, 2, 2, false, {});
    EXPECT_EQ(cache.get(s, px, 2, 2, false, {}), small);
    EXPECT_NE(cache.get(s, px, 3, 3, false, {}), small) << "a zoom makes a new copy";
    EXPECT_EQ(cache.size(), 2u);

    struct Bad {
        SDL_Rect src;
        int w, h;
    } bad[] = {
        {px, 0, 2}, {px, 2, -1}, {px, 4096, 4096}, {{0, 0, 2, 1}, 2, 2}, {{0, 1, 1, 1}, 2, 2}};
    for (const Bad& b : bad) EXPECT_EQ(cache.get(s, b.src, b.w, b.h, false, {}), nullptr);

    // Runs kKeepFrames + 1 frames: the 2 x 2 copy is asked for in each and stays, while the 3 x 3
    // one ages out.
    for (std::uint64_t i = 0; i <= ScaledFrameCache::kKeepFrames; ++i) {
        cache.get(s, px, 2, 2, false, {});
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 1u) << "the copy no longer drawn is let go";
}

TEST(ScaledFrameCache, AScaleChangingEveryFrameLeavesNoTrailOverTheBudget) {
    Canvas c(4, 4);
    SpriteTexture s = sheetOf(c.renderer, 1, 1, {kGreen});
    ScaledFrameCache cache(c.renderer);
    // 300 sizes from 100 to 997; kept together they would take about 110 million pixels.
    for (int side = 100; side < 1000; side += 3) {
        ASSERT_NE(cache.get(s, {0, 0, 1, 1}, side, side, false, {}), nullptr);
        cache.endFrame();
        // The newest copy may come on top of the budget, hence the extra side * side.
        ASSERT_LE(cache.pixels(), ScaledFrameCache::kBudgetPixels + std::int64_t(side) * side);
    }
    EXPECT_GT(cache.size(), 0u);
}

TEST(ScaledFrameCache, NineSliceKeepsTheBordersAtTheirScale) {
    Canvas c(12, 12);
    // 3 x 3: a red ring of one pixel round a blue middle.
    SpriteTexture s =
        sheetOf(c.renderer, 3, 3, {kRed, kRed, kRed, kRed, kBlue, kRed, kRed, kRed, kRed});
    s.border = {1, 1, 1, 1};
    ScaledFrameCache cache(c.renderer);
    // At scale 2 the borders take columns 0-1 and 10-11, leaving 2-9 for the blue middle.
    c.copy(cache.get(s, {0, 0, 3, 3}, 12, 12, false, {}, 2.0f));
    EXPECT_EQ(c.at(0, 6), kRed);
    EXPECT_EQ(c.at(1, 6), kRed) << "a border pixel is two wide";
    EXPECT_EQ(c.at(2, 6), kBlue);
    EXPECT_EQ(c.at(9, 9), kBlue);
    EXPECT_EQ(c.at(10, 9), kRed);
    EXPECT_EQ(c.at(11, 11), kRed);
}

TEST(ScaledFrameCache, NineSliceAtAFractionalScaleLeavesNoSeam) {
    // 3 x 3: a red ring round a blue middle, drawn at 3.2 pixels a sprite pixel (a 4:3 screen).
    Canvas c(40, 40);
    SpriteTexture s =
        sheetOf(c.renderer, 3, 3, {kRed, kRed, kRed, kRed, kBlue, kRed, kRed, kRed, kRed});
    s.border = {1, 1, 1, 1};
    ScaledFrameCache cache(c.renderer);
    // Sizes rise, so each copy fully covers the one before on the uncleared canvas.
    for (int side : {37, 38, 39, 40}) {
        SCOPED_TRACE(side);
        c.copy(cache.get(s, {0, 0, 3, 3}, side, side, false, {}, 3.2f));
        // A border of 3.2 pixels ends within column 3, which must already be blue; for side 37 the
        // run is 3 to 33.
        for (int i = 3; i < side - 3; ++i) {
            EXPECT_EQ(c.at(i, side / 2), kBlue) << "column " << i;
            EXPECT_EQ(c.at(side / 2, i), kBlue) << "row " << i;
        }
    }
}

}  // namespace
}  // namespace eb
