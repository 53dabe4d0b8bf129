/*
 * Compares drawing straight into a surface's memory with what SDL's software renderer makes of the
 * same request. Pair holds two surfaces that start out equal; one is drawn through the renderer,
 * the other through SoftwareTarget, and same() compares their bytes. The target gets its surface
 * from a callback, and without one it refuses, so the caller can use the renderer instead.
 */
#include "platform/sdl/SoftwareTarget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace eb {
namespace {

// Two equal pictures of noise, one to draw on through the renderer and one directly.
struct Pair {
    // The odd width leaves a remainder for code that handles several pixels at once.
    SDL_Surface* viaRenderer =
        SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* direct = SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(viaRenderer);
    SDL_Renderer* directRenderer = SDL_CreateSoftwareRenderer(direct);

    Pair() {
        // The fixed seed gives the same noise in each run, alpha bytes included.
        std::mt19937 random(7);
        auto* a = static_cast<std::uint8_t*>(viaRenderer->pixels);
        for (int i = 0; i < viaRenderer->pitch * viaRenderer->h; ++i) a[i] = std::uint8_t(random());
        // Both surfaces share size and format, so one pitch serves for both here and in same().
        std::memcpy(direct->pixels, a, std::size_t(direct->pitch) * direct->h);
    }
    ~Pair() {
        // Renderers go before the surfaces they draw into.
        SDL_DestroyRenderer(renderer);
        SDL_DestroyRenderer(directRenderer);
        SDL_FreeSurface(viaRenderer);
        SDL_FreeSurface(direct);
    }
    bool same() const {
        return std::memcmp(viaRenderer->pixels, direct->pixels,
                           std::size_t(direct->pitch) * direct->h) == 0;
    }
};

TEST(SoftwareTarget, BlendsAFillByteForByteAsTheRendererDoes) {
    const struct {
        Color color;
        SDL_Rect area;
    } cases[] = {
        {{0, 0, 0, 0.55f}, {0, 0, 97, 61}},           // the overlay behind a menu
        {{0.2f, 0.7f, 1.0f, 0.3f}, {10, 5, 40, 30}},  // a coloured box inside the picture
        {{1, 0.5f, 0, 1}, {-20, 50, 200, 40}},        // solid, partly off the picture
    };
    for (const auto& c : cases) {
        Pair pair;
        SDL_SetRenderDrawBlendMode(pair.renderer, SDL_BLENDMODE_BLEND);
        // The renderer takes bytes, so 0.55 becomes 140.
        SDL_SetRenderDrawColor(
            pair.renderer, Uint8(std::lround(c.color.r * 255)), Uint8(std::lround(c.color.g * 255)),
            Uint8(std::lround(c.color.b * 255)), Uint8(std::lround(c.color.a * 255)));
        SDL_RenderFillRect(pair.renderer, &c.area);
        // Carries out the queued fill; without it the comparison could see the surface still
        // undrawn.
        SDL_RenderFlush(pair.renderer);
        SoftwareTarget target(pair.directRenderer, [&] { return pair.direct; });
        ASSERT_TRUE(target.fill(c.area, c.color));
        EXPECT_TRUE(pair.same()) << c.area.x << "," << c.area.y;
    }
}

TEST(SoftwareTarget, WithoutASurfaceLeavesDrawingToTheRenderer) {
    Pair pair;
    SoftwareTarget none(pair.directRenderer);
    EXPECT_FALSE(none.available());
    EXPECT_FALSE(none.fill({0, 0, 10, 10}, {0, 0, 0, 1}));
    // A refused fill must not have touched a pixel.
    EXPECT_TRUE(pair.same());
}

TEST(SoftwareTarget, CopiesSeeThroughPicturesBlendedAndSolidOnesPlainly) {
    // 2 x 1: a solid red pixel and a clear one.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 0};
    SDL_Surface* picture = SoftwareTarget::picture(2, 1, rgba);
    ASSERT_NE(picture, nullptr);
    Pair pair;
    SoftwareTarget target(pair.directRenderer, [&] { return pair.direct; });
    // Kept because the noise under the clear pixel is not known in advance.
    const Uint32 before = static_cast<Uint32*>(pair.direct->pixels)[1];
    ASSERT_TRUE(target.copy(picture, {0, 0}));
    const auto* px = static_cast<Uint32*>(pair.direct->pixels);
    // The mask drops the alpha byte and compares colour only.
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(px[1], before) << "the clear pixel leaves what was there";
    // The surface from picture() belongs to the caller, who frees it.
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace eb
