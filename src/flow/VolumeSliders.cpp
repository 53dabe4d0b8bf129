/*
 * Links two sliders to the saved volumes: enabling the panel fills them, and a change handler
 * passes its slider on to be saved.
 */
#include "flow/VolumeSliders.h"

#include "game/MenuActions.h"
#include "platform/Registry.h"

namespace eb {

// Done on enable and not once at start, so a reopened panel shows volumes changed elsewhere
// meanwhile.
void VolumeSliders::onEnable() {
    showVolumes(music, effects);
}

void VolumeSliders::MusicChanged() {
    saveGameSound(music);
}

void VolumeSliders::EffectsChanged() {
    saveGameEffect(effects);
}

void VolumeSliders::describe(ComponentRegistry& r) {
    r.add<VolumeSliders>("VolumeSliders")
        .field("music", &VolumeSliders::music)
        .field("effects", &VolumeSliders::effects)
        .method("MusicChanged", &VolumeSliders::MusicChanged)
        .method("EffectsChanged", &VolumeSliders::EffectsChanged);
}

}  // namespace eb
