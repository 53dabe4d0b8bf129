#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"

namespace eb {

class CameraFollow;
class ComponentRegistry;

// The layout switch of the level scene. Of the 24 level layouts, each an empty hidden object in
// the content, it builds the one of the chosen level (`currentLevelNumber`) from its Tiled map,
// shows it and keeps the camera inside that layout's "CameraBounds"; the other layouts stay
// empty, so a level start reads and builds one map instead of all of them.
class LevelLayoutPicker : public Component {
public:
    static void describe(ComponentRegistry& r);

    std::vector<ObjRef> Level;      // one layout per level, index 0 to 23
    std::vector<std::string> maps;  // the Tiled map of each layout, under content/
    ObjRef parentObject;            // the layouts' parent; kept for the content, not used
    Ref<CameraFollow> levelCamera;  // gets the shown layout's bounds before its first frame

    void awake() override;
};

}  // namespace eb
