#pragma once

#include <vector>

namespace eb {

// One step of drawing detail: how many pixels the canvas has per CSS pixel (in a browser) and
// what share of those pixels, per side, the world is drawn at before it is scaled up.
struct DrawingStep {
    float canvasRatio = 1.0f;
    float worldScale = 1.0f;
    bool operator==(const DrawingStep&) const = default;
};

// The steps from finest to coarsest. A canvas that can change size (a browser's) starts at the
// screen's pixel ratio up to `mostCanvasRatio`, and each canvas size is drawn with the world at
// full and then at three quarters resolution before the canvas loses half a pixel per CSS
// pixel, down to one; the last step draws the world at half resolution. A fixed canvas (a
// window) only lowers the world.
std::vector<DrawingStep> drawingSteps(float screenRatio, float mostCanvasRatio, bool canvasResizes);

// How finely the game is drawn, as a step on a ladder from the finest (0) to the coarsest
// (steps - 1), chosen from how long frames take: while frames keep missing the display's
// 60 Hz it steps down, and once they have kept time for a while it steps back up. A step up
// that makes frames run long soon after is taken back, and the next try waits twice as long,
// so a machine on the edge does not swing between two steps. What a step draws (the world at a
// lower resolution, a canvas of fewer pixels) is the front end's choice.
class DrawingDetail {
public:
    // A frame longer than this (seconds) missed its turn at 60 Hz.
    static constexpr double kLongFrameSeconds = 1.2 / 60.0;
    // Longer frames (a hidden page, a scene being loaded) say nothing about drawing.
    static constexpr double kIgnoredFrameSeconds = 0.25;
    static constexpr int kWindowFrames = 30;         // frames judged together
    static constexpr int kLongFramesToLower = 8;     // long frames in a window that step down
    static constexpr int kLongFramesSteady = 1;      // at most this many in a steady window
    static constexpr int kSteadyWindowsToRaise = 4;  // steady windows in a row before a step up
    static constexpr int kMostSteadyWindows = 64;    // the longest wait after failed steps up

    explicit DrawingDetail(int steps) : steps_(steps < 1 ? 1 : steps) {}

    // One frame took `seconds` from the start of the one before.
    void frame(double seconds);
    int step() const { return step_; }
    int steps() const { return steps_; }

private:
    void judgeWindow();

    int steps_;
    int step_ = 0;
    int frames_ = 0;      // in this window
    int longFrames_ = 0;  // in this window
    int steadyWindows_ = 0;
    int windowsToRaise_ = kSteadyWindowsToRaise;
    int windowsSinceRaise_ = kSteadyWindowsToRaise;  // a step down sooner undoes a step up
};

}  // namespace eb
