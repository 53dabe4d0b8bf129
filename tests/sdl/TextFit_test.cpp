/*
 * Checks how TextCache shortens a text to a pixel width, using the front end's default font and a
 * software renderer that needs no window. Each case asks for the fitted text, then measures it
 * with the same cache and font size.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Utf8.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/TextCache.h"

namespace eb {
namespace {

// A name label one line wide: the text as drawn fits the box, ends in an ellipsis when it had
// to be shortened, and is cut between whole characters.
TEST(TextFit, ALongTextIsShortenedWithAnEllipsisToFitItsBox) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block destroys the cache before the renderer it was given.
        TextCache text(renderer, FrontEndPaths{}.font);
        ASSERT_TRUE(text.hasFont());
        const int px = 22;
        struct Case {
            std::string text;
            int width;
            bool shortened;
        };
        // The cases cover a text that fits, a long one, one with characters of several bytes,
        // where a cut at any byte could split one, and a box too narrow for anything.
        for (const Case& c :
             {Case{"Lv.12 Kai", 300, false},
              Case{"Lv.12 Aldric the Unbroken of the Northern Marches", 300, true},
              Case{"Lv.3 \u00c9lodie-\u00c6sir \u4e16\u754c\u4e16\u754c\u4e16\u754c\u4e16\u754c",
                   120, true},
              Case{"Lv.20 Warrior", 1, true}}) {
            SCOPED_TRACE(c.text);
            const std::string shown = text.fitted(c.text, px, c.width);
            if (!c.shortened) {
                EXPECT_EQ(shown, c.text);
                continue;
            }
            // The ellipsis takes three bytes in UTF-8, hence the 3 here and below.
            ASSERT_GE(shown.size(), 3u);
            EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
            const std::string kept = shown.substr(0, shown.size() - 3);
            EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << "a beginning of the text";
            EXPECT_EQ(repairUtf8(kept), kept) << "whole characters";
            // In the box one pixel wide even the ellipsis is too wide, so its own width is the
            // limit there.
            EXPECT_LE(text.get(shown, px).width, std::max(c.width, text.get("\u2026", px).width));
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace eb
