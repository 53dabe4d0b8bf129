#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/Engine.h"

// Running a headless engine in the tests: frames of exactly 1/60 s, as the headless game runs.
namespace eb::test {

inline constexpr double kHeadlessFrame = 1.0 / 60.0;

inline void runFrames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.frame(kHeadlessFrame);
}

inline void runSeconds(Engine& engine, double seconds) {
    runFrames(engine, int(std::lround(seconds / kHeadlessFrame)));
}

// Runs frames until `done` holds, for at most `limit` seconds; a test failure when it never does.
inline bool runUntil(Engine& engine, const std::function<bool()>& done, double limit) {
    for (int i = 0; i < int(limit / kHeadlessFrame); ++i) {
        engine.frame(kHeadlessFrame);
        if (done()) return true;
    }
    ADD_FAILURE() << "condition not reached in " << limit << " s";
    return false;
}

}  // namespace eb::test
