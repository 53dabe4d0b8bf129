#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;

// A beaten boss bursting apart: a flash first, then a tenth of a second later four pieces of
// the boss thrown up and apart, far left to far right. While it plays, the fight runs in slow
// motion at 0.05 of real speed; after kSlowMotionSeconds of (slowed) game time, long enough to
// see the pieces leave, the burst gives the fight back its normal speed and leaves the time
// scale alone, so the win's delays (hiding the controls, the reward screen) run at normal speed
// and stretch by no more than two real seconds. The time scale is not touched while the fight
// is paused.
class BossBurst : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr std::size_t kPieces = 4;
    static constexpr float kPieceX[kPieces] = {-1.0f, -0.5f, 0.5f, 1.0f};  // units from the burst
    static constexpr Vec2 kPieceImpulse[kPieces] = {
        {-2.0f, 5.0f}, {-0.5f, 3.0f}, {0.5f, 5.0f}, {2.0f, 3.0f}};
    static constexpr double kPiecesDelay = 0.1;         // seconds after the flash
    static constexpr float kSlowTimeScale = 0.05f;      // game time per real second
    static constexpr float kSlowMotionSeconds = 0.12f;  // of game time: 2.4 real seconds

    std::vector<ObjRef> expBossObject;  // templates of the pieces, far left to far right
    ObjRef bExpObjectEffect;            // template of the flash

    // ---- run-time state ----
    float slowMotionLeft = kSlowMotionSeconds;  // game seconds of slow motion still to run
    std::vector<ObjRef> pieces;                 // the pieces thrown, far left to far right

    void start() override;
    void update() override;
    // A burst removed while its slow motion still holds (the fight left for another scene)
    // gives time back its normal speed, so the next scene does not start slowed down.
    void onDestroy() override;

private:
    Routine burstIntoPieces();
};

// Spins a piece of a burst boss about itself at 15 degrees per second for its first three
// seconds of game time; then it keeps its angle.
class SpinForAWhile : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr float kDegreesPerSecond = 15.0f;
    static constexpr float kSpinSeconds = 3.0f;

    float exitRoateTime = 0.0f;  // seconds this piece has existed

    void update() override;
};

}  // namespace eb
