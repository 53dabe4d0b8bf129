/*
 * Builds an on-screen joystick in a small scene, feeds it pointer and axis events, and compares
 * the input vector and knob position with worked numbers. Each step queues its events, runs a
 * frame so that they are handled, then reads the stick. The second argument of queuePointer is the
 * phase: 0 presses, 1 drags and 2 releases. The last test follows the shared Joystick::instance
 * over two scene loads.
 */
#include "player/Joystick.h"

#include <gtest/gtest.h>

#include "sdl/SdlFixture.h"

namespace eb {
namespace {

using test::element;

constexpr Vec2 kCentre{200, 200};  // canvas point of the background's pivot
// Width and height differ, so the cases show that x is divided by 200 but y by 160.
constexpr Vec2 kSize{200, 160};    // canvas units

// A joystick at the bottom left: background 200 x 160 centred at (200, 200), knob as child.
Joystick& makeJoystick(Scene& s, const std::string& name = "Joystick") {
    Image& bg = element<Image>(s, name, {0, 0}, kCentre, kSize);
    element<Image>(s, name + "Knob", {0.5f, 0.5f}, {}, {60, 60}, &bg.gameObject());
    return bg.gameObject().addComponent<Joystick>();
}

struct DragCase {
    Vec2 offset;  // canvas units from the pivot
    Joystick::Vector3 input;
    // In each row x is 50 times the input's x, while y equals the input's z unscaled.
    Vec2 knob;
};

TEST(Joystick, DragTurnsTheTouchPointIntoTheLimitedInputVectorAndKnob) {
    const DragCase cases[] = {
        {{20, 0}, {0.1f, 0, 0}, {5, 0}},                    // inside: x / width
        {{100, 0}, {0.5f, 0, 0}, {25, 0}},                  // exactly 0.5 is kept
        {{200, 0}, {0.125f, 0, 0}, {6.25f, 0}},             // past the limit: direction / 8
        {{60, 64}, {0.3f, 0, 0.4f}, {15, 0.4f}},            // length 0.5 on a slant, y / height
        {{-120, 128}, {-0.075f, 0, 0.1f}, {-3.75f, 0.1f}},  // (-0.6, 0.8) cut to 1/8
        {{0, -400}, {0, 0, -0.125f}, {0, -0.125f}},         // straight down, far out
    };
    for (const DragCase& c : cases) {
        // A new engine for each row keeps one drag from carrying over into the next.
        test::SdlFixture f;
        Joystick* stick = nullptr;
        f.load("T", [&](Scene& s) { stick = &makeJoystick(s); });
        f.engine.ui().queuePointer(1, 0, kCentre);
        f.engine.ui().queuePointer(1, 1, kCentre + c.offset);
        f.frames();
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
        // pos keeps the raw offset even when the input is cut: 200 stays 200 while the input's x
        // becomes 0.125.
        EXPECT_NEAR(stick->pos.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(stick->pos.y, c.offset.y, 1e-3f);
        EXPECT_NEAR(stick->inputVector.x, c.input.x, 1e-5f);
        EXPECT_EQ(stick->inputVector.y, 0.0f);
        EXPECT_NEAR(stick->inputVector.z, c.input.z, 1e-5f);
        EXPECT_NEAR(stick->joystickImg->position.x, c.knob.x, 1e-4f);
        EXPECT_NEAR(stick->joystickImg->position.y, c.knob.y, 1e-5f);
        EXPECT_NEAR(stick->Horizontal(), c.input.x, 1e-5f);
    }
}

TEST(Joystick, PressActsAsDragAndReleaseZeroesEverything) {
    test::SdlFixture f;
    Joystick* stick = nullptr;
    f.load("T", [&](Scene& s) { stick = &makeJoystick(s); });
    // No drag follows: the press alone must give -40 / 200 = -0.2.
    f.engine.ui().queuePointer(1, 0, kCentre + Vec2{-40, 0});
    f.frames();
    EXPECT_NEAR(stick->Horizontal(), -0.2f, 1e-5f);
    EXPECT_NEAR(stick->joystickImg->position.x, -10.0f, 1e-4f);

    // The release comes at the same offset, so the zeros below are due to the release and not to
    // the position.
    f.engine.ui().queuePointer(1, 2, kCentre + Vec2{-40, 0});
    f.frames();
    EXPECT_EQ(stick->inputVector.x, 0.0f);
    EXPECT_EQ(stick->inputVector.z, 0.0f);
    EXPECT_EQ(stick->joystickImg->position, Vec2{});
    EXPECT_EQ(stick->Horizontal(), 0.0f);
}

TEST(Joystick, KeysSteerThroughHorizontalOnlyWhileTheStickIsUntouched) {
    test::SdlFixture f;
    Joystick* stick = nullptr;
    f.load("T", [&](Scene& s) { stick = &makeJoystick(s); });
    // Queued once, yet it must still read -1 after the release below, so the axis value holds over
    // frames.
    f.engine.input().queueAxis("Horizontal", -1.0f);
    f.frames();
    EXPECT_EQ(stick->Horizontal(), -1.0f);
    // A finger on the stick wins over the keys, even at the centre.
    f.engine.ui().queuePointer(1, 0, kCentre);
    f.frames();
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    f.engine.ui().queuePointer(1, 2, kCentre);
    f.frames();
    EXPECT_EQ(stick->Horizontal(), -1.0f);
}

TEST(Joystick, TheFirstJoystickTakesTheSlotUntilItsSceneGoes) {
    test::SdlFixture f;
    // The slot is static and can outlast an engine, so whatever an earlier test left there is
    // cleared first.
    Joystick::instance.reset();
    Joystick *first = nullptr, *second = nullptr;
    f.load("A", [&](Scene& s) {
        first = &makeJoystick(s, "First");
        second = &makeJoystick(s, "Second");
    });
    EXPECT_EQ(Joystick::instance.get(), first);
    EXPECT_NE(first, second);
    Joystick* next = nullptr;
    f.load("B", [&](Scene& s) { next = &makeJoystick(s); });
    EXPECT_EQ(Joystick::instance.get(), next);
}

}  // namespace
}  // namespace eb
