#pragma once

#include "enemies/BossFightStatus.h"
#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// Whether the fight of this scene is won: it raises `isFinisBoss` the moment the shown boss
// sets `isFinish`, for the called-in enemies and skulls, and fills the run hooks that the
// warrior (no death after the win) and its camera (the zoom and the music's end) read. Once
// won it stays won; while the warrior is dead no win is taken.
class FightOutcome : public BossFightStatus {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<FightOutcome> instance;

    void awake() override;
    void update() override;
    void onDestroy() override;
};

}  // namespace eb
