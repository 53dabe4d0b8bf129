#pragma once

#include <vector>

#include "enemies/BossFightStatus.h"
#include "platform/Object.h"

namespace eb {

class CameraFollow;

// The arena switch of the boss-fight scene: of the three arenas and three bosses, all hidden in
// the content, it shows the arena and the boss of the save's `currentBossNumber` and keeps the
// camera inside that arena's "CameraBounds". The others stay hidden and never run. A number
// outside the arenas shows the first, with a message in the log.
class ArenaPicker : public Component {
public:
    static inline Ref<ArenaPicker> instance;

    std::vector<ObjRef> _levelImage;  // one arena (map, look and backdrop) per boss
    std::vector<ObjRef> _levelBoss;   // one boss per arena
    Ref<CameraFollow> fightCamera;    // gets the shown arena's bounds before its first frame

    int shown = -1;  // index of the arena and boss shown; -1 before awake or without arenas

    void awake() override;
};

// Whether the fight of this scene is won: it raises `isFinisBoss` the moment the shown boss
// sets `isFinish`, for the called-in enemies and skulls, and fills the run hooks that the
// warrior (no death after the win) and its camera (the zoom and the music's end) read. Once
// won it stays won; while the warrior is dead no win is taken.
class FightOutcome : public BossFightStatus {
public:
    static inline Ref<FightOutcome> instance;

    void awake() override;
    void update() override;
    void onDestroy() override;
};

}  // namespace eb
