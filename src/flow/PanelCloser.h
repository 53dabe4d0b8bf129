#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The back key of a desktop (Escape, or the gamepad's Start: the "Pause" control). It closes
// the topmost shown panel of the scene, the way a click on that panel's close button would,
// and only when no panel is open does it call `otherwise` (the level's pause, the hub's exit
// question). Every panel it may close is named by its close button.
class PanelCloser : public Component {
public:
    static void describe(ComponentRegistry& r);

    std::vector<ObjRef> closeButtons;
    std::vector<UIHandler> otherwise;

    void start() override;

    // Clicks the close button of the topmost shown panel; false when none is shown.
    bool closeTopmost();
    void BackKey();
};

}  // namespace eb
