#pragma once

#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "state/RunRecord.h"

namespace eb {

class ComponentRegistry;

// The ghost of a level's best run, for a player who chose to race it on the level map: a
// see-through figure of the warrior that goes where the best run's warrior went, facing and
// moving as it did, at the same moment of the run's time. It is a puppet played from the
// record's samples, not a second warrior: it has no body and no hit box, so it neither hits nor
// is hit, and it draws under the warrior. At each key and at the finish the HUD says how far
// ahead of it ("-1.2 s") or behind it ("+0.8 s") the player is.
class RaceGhost : public Component {
public:
    static void describe(ComponentRegistry& r);

    ObjRef figure;         // the puppet: an Animator marked "puppet" and the warrior's sprite
    Ref<Label> splitText;  // the time ahead or behind, shown for a moment
    Color aheadColor{0.45f, 1.0f, 0.5f, 1.0f};
    Color behindColor{1.0f, 0.45f, 0.4f, 1.0f};
    float splitSeconds = 2.5f;  // how long a split stays on screen (game time)

    void start() override;
    void update() override;

    bool racing() const { return !path_.empty(); }
    // Where the recorded warrior was `seconds` into its run: between two samples its position is
    // taken on the line between them; before the first and after the last it stands there.
    static GhostSample sampleAt(const std::vector<GhostSample>& path, double seconds);

private:
    void follow(double seconds);
    void showSplit(double behind);
    void hideSplitWhenDue();

    std::vector<GhostSample> path_;
    std::vector<double> keySeconds_;
    std::optional<double> finishSeconds_;
    int keysSeen_ = 0;
    bool finishSeen_ = false;
    double splitHiddenAt_ = 0.0;  // game clock
};

}  // namespace eb
