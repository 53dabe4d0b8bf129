#include "platform/DrawingDetail.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

constexpr double kOnTime = 1.0 / 60.0;
constexpr double kLate = 1.0 / 30.0;

// Feeds whole windows of frames, `late` of each window long ones.
void windows(DrawingDetail& d, int count, int late) {
    for (int w = 0; w < count; ++w)
        for (int f = 0; f < DrawingDetail::kWindowFrames; ++f) d.frame(f < late ? kLate : kOnTime);
}

TEST(DrawingDetail, StepsDownWhileFramesRunLongAndStopsAtTheCoarsest) {
    DrawingDetail d(4);
    windows(d, 1, DrawingDetail::kLongFramesToLower - 1);
    EXPECT_EQ(d.step(), 0) << "a few late frames are no reason";
    windows(d, 1, DrawingDetail::kLongFramesToLower);
    EXPECT_EQ(d.step(), 1);
    windows(d, 10, DrawingDetail::kWindowFrames);
    EXPECT_EQ(d.step(), 3);
}

TEST(DrawingDetail, FramesOfAHiddenPageOrALoadSayNothing) {
    DrawingDetail d(3);
    for (int f = 0; f < 10 * DrawingDetail::kWindowFrames; ++f) d.frame(0.5);
    EXPECT_EQ(d.step(), 0);
}

TEST(DrawingDetail, StepsBackUpOnceFramesKeepTime) {
    DrawingDetail d(3);
    windows(d, 2, DrawingDetail::kWindowFrames);
    ASSERT_EQ(d.step(), 2);
    windows(d, DrawingDetail::kSteadyWindowsToRaise - 1, 0);
    EXPECT_EQ(d.step(), 2) << "not before frames have kept time for a while";
    windows(d, 1, DrawingDetail::kLongFramesSteady);
    EXPECT_EQ(d.step(), 1);
    windows(d, DrawingDetail::kSteadyWindowsToRaise, 0);
    EXPECT_EQ(d.step(), 0);
    windows(d, 10, 0);
    EXPECT_EQ(d.step(), 0);
}

// A machine that keeps time at step 1 but not at step 0 tries step 0 ever more rarely.
TEST(DrawingDetail, AFailedStepUpWaitsTwiceAsLongNextTime) {
    DrawingDetail d(2);
    windows(d, 1, DrawingDetail::kWindowFrames);
    int wait = DrawingDetail::kSteadyWindowsToRaise;
    for (int attempt = 0; attempt < 3; ++attempt) {
        windows(d, wait - 1, 0);
        ASSERT_EQ(d.step(), 1) << "attempt " << attempt;
        windows(d, 1, 0);
        ASSERT_EQ(d.step(), 0) << "attempt " << attempt;
        windows(d, 1, DrawingDetail::kWindowFrames);  // too much for step 0
        ASSERT_EQ(d.step(), 1);
        wait *= 2;
    }
}

TEST(DrawingDetail, LaddersOfSteps) {
    using S = DrawingStep;
    struct Case {
        float screenRatio;
        bool canvasResizes;
        std::vector<DrawingStep> steps;
    };
    const Case cases[] = {
        // A phone at 3 starts at 2; each canvas size is tried with the world at 3/4 first.
        {3.0f,
         true,
         {S{2, 1}, S{2, 0.75f}, S{1.5f, 1}, S{1.5f, 0.75f}, S{1, 1}, S{1, 0.75f}, S{1, 0.5f}}},
        {1.25f, true, {S{1.25f, 1}, S{1.25f, 0.75f}, S{1, 1}, S{1, 0.75f}, S{1, 0.5f}}},
        {1.0f, true, {S{1, 1}, S{1, 0.75f}, S{1, 0.5f}}},
        {0.5f, true, {S{1, 1}, S{1, 0.75f}, S{1, 0.5f}}},
        // A window keeps its pixels and lowers only the world.
        {2.0f, false, {S{1, 1}, S{1, 0.75f}, S{1, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenRatio);
        EXPECT_EQ(drawingSteps(c.screenRatio, 2.0f, c.canvasResizes), c.steps);
    }
}

}  // namespace
}  // namespace eb
