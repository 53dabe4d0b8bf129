/*
 * Runs the opening screen: it starts the tune, keeps its volume in step with the save state, and
 * answers the buttons. Each button handler plays the click first and then acts, by loading the
 * hub, showing or hiding the settings panel, opening a page or quitting.
 */
#include "flow/TitleMenu.h"

#include "flow/Settings.h"
#include "game/MenuActions.h"
#include "game/Scenes.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

void TitleMenu::start() {
    if (auto* source = getComponent<AudioSource>()) source->play();
}

// Done each frame, so a changed effect volume is heard while the tune plays. Without a save state
// the source keeps the volume it has.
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
    loadScene(scenes::kHub);
}

void TitleMenu::TabConfigMenu() {
    click();
    setShown(_tConfigMenu, true);
}

void TitleMenu::TabConfigMenuClose() {
    click();
    setShown(_tConfigMenu, false);
}

void TitleMenu::Exit() {
    click();
    Engine::current().services().quit();
}

// The address is read from the settings at each press, so it can change without touching this
// code.
void TitleMenu::OpenMoreAps() {
    click();
    Engine::current().services().openUrl(settingText("makerPageUrl"));
}

void TitleMenu::describe(ComponentRegistry& r) {
    r.add<TitleMenu>("TitleMenu")
        .field("_tConfigMenu", &TitleMenu::_tConfigMenu)
        .field("clickClip", &TitleMenu::clickClip)
        .method("PublicMenu", &TitleMenu::PublicMenu)
        .method("TabConfigMenu", &TitleMenu::TabConfigMenu)
        .method("TabConfigMenuClose", &TitleMenu::TabConfigMenuClose)
        .method("Exit", &TitleMenu::Exit)
        .method("OpenMoreAps", &TitleMenu::OpenMoreAps);
}

}  // namespace eb
