#pragma once

// Benches that need a real window start themselves again under a virtual display when there is
// none (as on a build machine): xvfb-run gives them an X server drawn in memory, where SDL draws
// in software into the window as it does on a machine without a graphics device.
#include <fmt/format.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace eb::bench {

// Returns when there is a display (started again under Xvfb if need be); false, with a line
// on stderr, when there is none and none can be made.
inline bool ensureDisplay(int argc, char** argv, int width, int height) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    constexpr const char* kAgain = "EB_BENCH_UNDER_XVFB";
    if (!std::getenv(kAgain)) {
        setenv(kAgain, "1", 1);
        std::string screen = fmt::format("-screen 0 {}x{}x24", width, height);
        std::vector<char*> args;
        for (const char* a : {"xvfb-run", "-a", "-s"}) args.push_back(const_cast<char*>(a));
        args.push_back(screen.data());
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
    }
    std::fprintf(stderr, "%s: no display, and no xvfb-run to make one\n", argv[0]);
    return false;
}

}  // namespace eb::bench
