/*
 * Moves the player's data out to a file and back in, and tells each outcome through the message
 * label. Export is finished within one call: PlayerDataFile builds the text and the file service
 * offers it. Import may span many frames: ImportPlayerData asks for a file and sets
 * waitingForFile_, update polls until the service has stopped asking, and importText hands the
 * text to PlayerDataFile. After a good import a routine reloads the hub, so that the scene starts
 * again from the imported data.
 */
#include "flow/PlayerDataMenu.h"

#include <spdlog/spdlog.h>

#include "game/MenuActions.h"
#include "game/Scenes.h"
#include "platform/Catalogue.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/PlayerDataFile.h"
#include "state/SaveState.h"

namespace eb {

namespace {

// The player's words for each outcome.
constexpr const char* kExported = shownLater("Your save is in the file \"{file}\"");
constexpr const char* kNothingToExport = shownLater("There is no save to export yet");
// The word in braces must match the key given to tr, "reason" here and "file" for the export
// message.
constexpr const char* kExportRefused = shownLater("The file could not be written: {reason}");
constexpr const char* kNotOurs =
    shownLater("That is not an Emberblade save file: nothing was changed");
constexpr const char* kDamaged = shownLater("That save file is damaged: nothing was changed");
constexpr const char* kNotWritten =
    shownLater("The save could not be written: nothing was changed");
constexpr const char* kNoFile = shownLater("No save file was found: nothing was changed");
constexpr const char* kImported = shownLater("Save imported");

Services& services() {
    return Engine::current().services();
}

}  // namespace

void PlayerDataMenu::click() const {
    if (SaveState::instance) playClip(clickClip, SaveState::instance->gameEffect);
}

void PlayerDataMenu::say(const std::string& text) {
    if (Label* l = message.get()) l->text = text;
}

// The message is cleared so that the page does not open with the outcome of an earlier export or
// import.
void PlayerDataMenu::Open() {
    click();
    say("");
    setShown(_page, true);
}

void PlayerDataMenu::Close() {
    click();
    setShown(_page, false);
}

void PlayerDataMenu::ExportPlayerData() {
    click();
    std::string error;
    const std::string file = PlayerDataFile::exportFrom(services().persistentDataPath, error);
    // An empty text means there is nothing to offer; the detail goes to the log and the player
    // gets the plain wording.
    if (file.empty()) {
        spdlog::warn("export: {}", error);
        say(tr(kNothingToExport));
        return;
    }
    // The service answers with the place the file went to, which the player is shown; an empty
    // answer is a failure, with its reason in error.
    const std::string where = services().files->offer(PlayerDataFile::kSuggestedName, file, error);
    if (where.empty()) {
        spdlog::error("export: {}", error);
        say(tr(kExportRefused, {{"reason", error}}));
        return;
    }
    spdlog::info("export: the player data went to {}", where);
    say(tr(kExported, {{"file", where}}));
}

void PlayerDataMenu::ImportPlayerData() {
    click();
    say("");
    services().files->ask(PlayerDataFile::kSuggestedName);
    // The flag must be set before update is called, since update returns at once without it.
    waitingForFile_ = true;
    update();  // a folder answers at once
}

void PlayerDataMenu::update() {
    if (!waitingForFile_ || services().files->asking()) return;
    // Lowered before the answer is taken, so one request is handled once and later frames do
    // nothing.
    waitingForFile_ = false;
    std::string error;
    // There are three outcomes: a text is imported, an error is logged and told, and neither of
    // them leaves the message blank, as ImportPlayerData set it.
    if (std::optional<std::string> text = services().files->take(&error)) {
        importText(*text);
    } else if (!error.empty()) {
        spdlog::warn("import: {}", error);
        say(tr(kNoFile));
    }
}

void PlayerDataMenu::importText(const std::string& text) {
    std::string detail;
    // Success returns from inside the switch; the refusals break out of it to share the warning at
    // the end, which logs the detail the player is not shown.
    switch (PlayerDataFile::importInto(services().persistentDataPath, text, detail)) {
        case PlayerDataFile::Import::done:
            spdlog::info("import: the player data was imported");
            say(tr(kImported));
            startRoutine(ReloadHub());
            return;
        case PlayerDataFile::Import::notOurs:
            say(tr(kNotOurs));
            break;
        case PlayerDataFile::Import::damaged:
            say(tr(kDamaged));
            break;
        case PlayerDataFile::Import::notWritten:
            say(tr(kNotWritten));
            break;
    }
    spdlog::warn("import refused: {}", detail);
}

// The wait leaves the success message on screen before the scene is replaced.
Routine PlayerDataMenu::ReloadHub() {
    co_await wait(kReloadSeconds);
    loadScene(scenes::kHub);
}

void PlayerDataMenu::describe(ComponentRegistry& r) {
    r.add<PlayerDataMenu>("PlayerDataMenu")
        .field("_page", &PlayerDataMenu::_page)
        .field("message", &PlayerDataMenu::message)
        .field("clickClip", &PlayerDataMenu::clickClip)
        .method("Open", &PlayerDataMenu::Open)
        .method("Close", &PlayerDataMenu::Close)
        .method("ExportPlayerData", &PlayerDataMenu::ExportPlayerData)
        .method("ImportPlayerData", &PlayerDataMenu::ImportPlayerData);
}

}  // namespace eb
