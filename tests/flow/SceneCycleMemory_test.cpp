// Going from the hub to the level map and back, again and again, must not make the game hold
// more and more memory: whatever a scene builds goes with it, and what lives across scenes
// (templates, animation controllers, caches) stops growing once each thing has been seen.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdio>

#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own count of the bytes the program holds (its header is not always there).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace eb {
namespace {

std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(SceneCycleMemory, HubToLevelMapAndBackHoldsNoMoreMemory) {
    // Each cycle builds two full menu scenes (some 0.15 s each under the sanitizers). The
    // allowance leaves room for the headless sound backend's bounded list of recent sounds.
    constexpr int kWarmUp = 2;
    constexpr int kCycles = 8;
    constexpr double kAllowedBytesPerCycle = 1024;
    test::TempDir dir;
    Engine engine;
    engine.services().persistentDataPath = dir.path();
    engine.services().clock.freeze();
    setupGameContent(engine);
    auto cycle = [&] {
        for (const char* scene : {"PUBLIC", "LEVEL"}) {
            engine.loadSceneNow(scene);
            for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60.0);
        }
    };
    for (int i = 0; i < kWarmUp; ++i) cycle();
    const std::size_t before = heapInUse();
    for (int i = 0; i < kCycles; ++i) cycle();
    const double perCycle = (double(heapInUse()) - double(before)) / kCycles;
    EXPECT_LT(perCycle, kAllowedBytesPerCycle) << "bytes held more per cycle";
}

}  // namespace
}  // namespace eb
