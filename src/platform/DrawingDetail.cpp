/*
 * Builds the ladder of drawing steps and moves along it as frame times come in. frame counts the
 * frames and the long ones among them; once a window is full, judgeWindow empties both counts and
 * moves by one step at most. The wait before a step up grows when the last one soon failed.
 */
#include "platform/DrawingDetail.h"

#include <algorithm>

namespace eb {

namespace {
constexpr float kReducedWorld = 0.75f;
constexpr float kLowestWorld = 0.5f;
constexpr float kCanvasRatioStep = 0.5f;
}  // namespace

std::vector<DrawingStep> drawingSteps(float screenRatio, float mostCanvasRatio,
                                      bool canvasResizes) {
    std::vector<DrawingStep> steps;
    float canvas =
        canvasResizes ? std::clamp(screenRatio, 1.0f, std::max(1.0f, mostCanvasRatio)) : 1.0f;
    // A screen ratio of 2 with a limit of 2 gives canvases of 2, 1.5 and 1, each with the world at
    // 1 and 0.75, then 1 with 0.5: seven steps.
    for (;;) {
        steps.push_back({canvas, 1.0f});
        steps.push_back({canvas, kReducedWorld});
        if (canvas <= 1.0f) break;
        canvas = std::max(1.0f, canvas - kCanvasRatioStep);
    }
    steps.push_back({canvas, kLowestWorld});
    return steps;
}

void DrawingDetail::frame(double seconds) {
    if (seconds <= 0.0 || seconds > kIgnoredFrameSeconds) return;
    ++frames_;
    if (seconds > kLongFrameSeconds) ++longFrames_;
    if (frames_ == kWindowFrames) judgeWindow();
}

void DrawingDetail::judgeWindow() {
    const bool slow = longFrames_ >= kLongFramesToLower;
    const bool steady = longFrames_ <= kLongFramesSteady;
    frames_ = 0;
    longFrames_ = 0;
    const bool soonAfterRaise = windowsSinceRaise_ < kSteadyWindowsToRaise;
    windowsSinceRaise_ = std::min(windowsSinceRaise_ + 1, kSteadyWindowsToRaise);
    if (slow) {
        if (soonAfterRaise) windowsToRaise_ = std::min(windowsToRaise_ * 2, kMostSteadyWindows);
        // Ends the trial of the last step up, so further slow windows do not double the wait
        // again.
        windowsSinceRaise_ = kSteadyWindowsToRaise;
        steadyWindows_ = 0;
        step_ = std::min(steps_ - 1, step_ + 1);
        return;
    }
    // A step up that has held as long as a step up waits for is forgiven earlier failures.
    if (soonAfterRaise && windowsSinceRaise_ == kSteadyWindowsToRaise)
        windowsToRaise_ = kSteadyWindowsToRaise;
    steadyWindows_ = steady ? steadyWindows_ + 1 : 0;
    if (steadyWindows_ >= windowsToRaise_ && step_ > 0) {
        --step_;
        steadyWindows_ = 0;
        windowsSinceRaise_ = 0;
    }
}

}  // namespace eb
