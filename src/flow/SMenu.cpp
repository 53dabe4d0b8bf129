/*
 * Drives the opening screen: start() plays the tune and sets the sliders, update() keeps the
 * tune's volume current, and the handlers switch the settings panel, store volumes or leave the
 * screen.
 */
#include "flow/SMenu.h"

#include "flow/MenuHelpers.h"
#include "flow/Settings.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "state/Base.h"

namespace eb {

void SMenu::start() {
    if (auto* source = getComponent<AudioSource>()) source->play();
    showVolumes(gSoundSlider, gEffectSlider);
}

void SMenu::update() {
    // The opening screen's tune follows the effect volume, not the music volume.
    if (auto* source = getComponent<AudioSource>(); source && Base::instance)
        source->setVolume(Base::instance->gameEffect);
}

// Without a save state there is no volume to play at, so the click is silent while the button
// still works.
void SMenu::click() const {
    if (Base::instance) playClip(clickClip, Base::instance->gameEffect);
}

// Loads the hub directly, with no delay after the click.
void SMenu::PublicMenu() {
    click();
    loadScene("PUBLIC");
}

void SMenu::TabConfigMenu() {
    click();
    setShown(_tConfigMenu, true);
}

void SMenu::TabConfigMenuClose() {
    click();
    setShown(_tConfigMenu, false);
}

void SMenu::VolumeGameSound() {
    saveGameSound(gSoundSlider);
}

// Also changes this screen's tune, since update() reads the same saved value.
void SMenu::VolumeGameEffect() {
    saveGameEffect(gEffectSlider);
}

void SMenu::Exit() {
    click();
    Engine::current().services().quit();
}

void SMenu::OpenMoreAps() {
    click();
    Engine::current().services().openUrl(settingText("makerPageUrl"));
}

}  // namespace eb
