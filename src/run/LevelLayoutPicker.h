#pragma once

#include <vector>

#include "platform/Object.h"

namespace eb {

class CameraFollow;

// The layout switch of the level scene: of the 24 level layouts, all hidden in the content,
// it shows the one of the chosen level (`currentLevelNumber`) and keeps the camera inside that
// layout's "CameraBounds".
class LevelLayoutPicker : public Component {
public:
    std::vector<ObjRef> Level;      // one layout per level, index 0 to 23
    ObjRef parentObject;            // the layouts' parent; kept for the content, not used
    Ref<CameraFollow> levelCamera;  // gets the shown layout's bounds before its first frame

    void awake() override;
};

}  // namespace eb
