/*
 * Applies touch settings that name a parent image but not its child, and checks that the child
 * takes on the parent's scale and fade too.
 */
#include "platform/sdl/TouchLayout.h"

#include <gtest/gtest.h>

#include "sdl/SdlFixture.h"

namespace eb {
namespace {

TEST(TouchLayout, MovesScalesAndFadesTheNamedControl) {
    test::SdlFixture f;
    UIElement* stick = nullptr;
    Image* knob = nullptr;
    f.load("T", [&](Scene& s) {
        Image& bg = test::element<Image>(s, "Joystick", {0, 0}, {200, 200}, {200, 200});
        knob = &test::element<Image>(s, "Knob", {0.5f, 0.5f}, {10, 0}, {60, 60}, &bg.gameObject());
        stick = &bg;
    });
    PlayerSettings settings;
    settings.touch["Joystick"] = {Vec2{300, 250}, 1.5f, 0.5f};
    // An entry whose name matches no element must be passed over.
    settings.touch["NotInThisScene"] = {Vec2{1, 1}, 2.0f, 0.1f};
    applyTouchLayout(settings, *f.engine.scene());
    EXPECT_EQ(stick->position, (Vec2{300, 250}));
    EXPECT_EQ(stick->size, (Vec2{300, 300}));
    EXPECT_EQ(knob->size, (Vec2{90, 90}));
    // The child's offset scales with the parent: 10 * 1.5 = 15.
    EXPECT_EQ(knob->position, (Vec2{15, 0}));
    EXPECT_FLOAT_EQ(static_cast<Image*>(stick)->color.a, 0.5f);
    EXPECT_FLOAT_EQ(knob->color.a, 0.5f);
}

}  // namespace
}  // namespace eb
