#pragma once

#include <vector>

#include "platform/Object.h"

namespace eb {

class CameraFollow;
class ComponentRegistry;

// The arena switch of the boss-fight scene: of the arenas and bosses (one of each per boss of
// kBossCount), all hidden in the content, it shows the arena and the boss of the save's
// `currentBossNumber` and keeps the camera inside that arena's "CameraBounds". The others stay
// hidden and never run. A number outside the arenas (a damaged or foreign save) is taken as the
// first boss for the whole fight, with one message in the log.
class ArenaPicker : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<ArenaPicker> instance;

    std::vector<ObjRef> _levelImage;  // one arena (map, look and backdrop) per boss
    std::vector<ObjRef> _levelBoss;   // one boss per arena
    Ref<CameraFollow> fightCamera;    // gets the shown arena's bounds before its first frame

    int shown = -1;  // index of the arena and boss shown; -1 before awake or without arenas

    void awake() override;
};

}  // namespace eb
