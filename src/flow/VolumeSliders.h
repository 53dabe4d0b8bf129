#pragma once

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The music and effect sliders of a settings panel (the hub's and the opening screen's settings,
// the pause menu of a level and of a boss fight): whenever the panel opens they show the saved
// volumes, and each move of a slider is saved at once.
class VolumeSliders : public Component {
public:
    static void describe(ComponentRegistry& r);

    Ref<Slider> music;    // the music volume, 0 to 1
    Ref<Slider> effects;  // the sound effects' volume, 0 to 1

    void onEnable() override;
    void MusicChanged();
    void EffectsChanged();
};

}  // namespace eb
