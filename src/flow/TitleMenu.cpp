#include "flow/TitleMenu.h"

#include "flow/MenuHelpers.h"
#include "flow/Settings.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "state/SaveState.h"

namespace eb {

void TitleMenu::start() {
    if (auto* source = getComponent<AudioSource>()) source->play();
    showVolumes(gSoundSlider, gEffectSlider);
}

void TitleMenu::update() {
    // The opening screen's tune follows the effect volume, not the music volume.
    if (auto* source = getComponent<AudioSource>(); source && SaveState::instance)
        source->setVolume(SaveState::instance->gameEffect);
}

void TitleMenu::click() const {
    if (SaveState::instance) playClip(clickClip, SaveState::instance->gameEffect);
}

void TitleMenu::PublicMenu() {
    click();
    loadScene("PUBLIC");
}

void TitleMenu::TabConfigMenu() {
    click();
    setShown(_tConfigMenu, true);
}

void TitleMenu::TabConfigMenuClose() {
    click();
    setShown(_tConfigMenu, false);
}

void TitleMenu::VolumeGameSound() {
    saveGameSound(gSoundSlider);
}

void TitleMenu::VolumeGameEffect() {
    saveGameEffect(gEffectSlider);
}

void TitleMenu::Exit() {
    click();
    Engine::current().services().quit();
}

void TitleMenu::OpenMoreAps() {
    click();
    Engine::current().services().openUrl(settingText("makerPageUrl"));
}

}  // namespace eb
