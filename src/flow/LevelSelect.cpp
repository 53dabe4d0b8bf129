/*
 * Dresses the level map from the save state at start, then carries the player's choice into the
 * loading scene. A press on a level stores its zero-based index in the save state, marks the next
 * run as a level, saves and opens the start panel; OpenLevelScene then pays stamina and loads. The
 * choice travels through the shared save state, so it must be stored before OpenLevelScene runs.
 * Three ways of counting meet here: entry 0 is level 2 in the lock lists and level 1 in the save
 * arrays, while best runs are asked for by level number from 1.
 */
#include "flow/LevelSelect.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "game/MenuActions.h"
#include "game/Scenes.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/Progression.h"
#include "state/RunRecord.h"
#include "state/SaveState.h"

namespace eb {

namespace {
constexpr std::size_t kLockedLevels = SaveRecord::kLevelCount - 1;  // every level but the first

}  // namespace

void LevelSelect::start() {
    InitializeLevelMenu();
}

// Relies on the map starting with locks shown, names hidden and buttons usable, and changes just
// what differs from that.
void LevelSelect::InitializeLevelMenu() {
    SaveState* base = SaveState::instance.get();
    if (!base) {
        spdlog::error("LevelSelect: the scene has no save state");
        return;
    }
    levels = base->levels;
    // Short lists draw a warning and no more; the loops below skip an entry for which liveAt gives
    // nothing.
    if (levelButtons.size() < kLockedLevels || levelName.size() < kLockedLevels ||
        lockIcons.size() < kLockedLevels)
        spdlog::warn("LevelSelect: the map needs {} buttons, names and locks for levels 2 to 24",
                     kLockedLevels);
    // The save arrays include level 1 and these lists do not, hence the shift: i = 0 reads
    // levels[1] and changes the widgets of level 2.
    for (std::size_t i = 0; i < kLockedLevels; ++i) {
        if (levels[i + 1]) {
            if (Image* lock = liveAt(lockIcons, i)) lock->gameObject().setActive(false);
            if (GameObject* name = liveAt(levelName, i)) name->setActive(true);
        } else if (Button* button = liveAt(levelButtons, i)) {
            button->interactable = false;
        }
    }
    stars = base->gStar;
    for (std::size_t i = 0; i < SaveRecord::kLevelCount; ++i) {
        Image* image = liveAt(starLock, i);
        if (!image) continue;
        // A count outside 1 to 3 also falls to the default and leaves the picture alone.
        switch (stars[i]) {
            case 3:
                image->sprite = star_3;
                break;
            case 2:
                image->sprite = star_2;
                break;
            case 1:
                image->sprite = star_1;
                break;
            default:
                break;  // no stars: the picture the map gave it
        }
    }
    showBestTimes();
}

void LevelSelect::showBestTimes() {
    for (std::size_t i = 0; i < SaveRecord::kLevelCount; ++i) {
        Label* label = liveAt(bestTimes, i);
        if (!label) continue;
        // Best runs are kept by level number, so i = 0 asks for level 1.
        const auto best = readBestRun(RunKind::Level, int(i) + 1);
        label->gameObject().setActive(best.has_value());
        if (!best) continue;
        label->text = runTimeText(best->seconds);
        // The time takes the place of the level's name under its number.
        if (GameObject* button = label->gameObject().parent())
            if (GameObject* name = button->findChild("Name")) name->setActive(false);
    }
}

void LevelSelect::showGhostChoice() {
    SaveState* base = SaveState::instance.get();
    if (!base || !ghostToggle) return;
    // The stored index is clamped before it becomes a level number, so a stored -3 is held to 0
    // and gives level 1.
    const int level = std::clamp(base->currentLevelNumber, 0, kLevelCount - 1) + 1;
    const bool hasBest = readBestRun(RunKind::Level, level).has_value();
    setShown(ghostToggle, hasBest);
    if (hasBest && ghostToggleText)
        ghostToggleText->text = ghostChosen(level) ? ghostOnText : ghostOffText;
}

void LevelSelect::ToggleGhost() {
    click();
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    const int level = std::clamp(base->currentLevelNumber, 0, kLevelCount - 1) + 1;
    // The choice is stored first, because showGhostChoice reads it back to pick the button's text.
    chooseGhost(level, !ghostChosen(level));
    showGhostChoice();
}

void LevelSelect::click() const {
    if (SaveState::instance) playClip(clickClip, SaveState::instance->gameSound);
}

// Callers set currentLevelNumber before this, so that Save writes it together with goGameStatus
// and the ghost button speaks of the right level. LoadingRouter later reads goGameStatus to pick
// the scene.
void LevelSelect::chooseAndShowStart() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    base->goGameStatus = kGoLevel;
    base->Save();
    setShown(pShop, true);
    showGhostChoice();
}

void LevelSelect::LoadLevel() {
    click();
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    // A pressed name that yields no index leaves the earlier choice in place, and the start panel
    // opens for that level.
    if (auto k = levelIndexFromButtonName(Engine::current().ui().pressedName()))
        base->currentLevelNumber = *k;
    chooseAndShowStart();
}

// Opens the start panel for the level already held in currentLevelNumber.
void LevelSelect::SelectLevelScene() {
    click();
    chooseAndShowStart();
}

void LevelSelect::OpenLevelScene() {
    click();
    // The scene changes only if the stamina was paid; the notice is handed over for the case where
    // it was not.
    if (payStamina(_noticeStamina)) loadScene(scenes::kLoading);
}

void LevelSelect::describe(ComponentRegistry& r) {
    r.add<LevelSelect>("LevelSelect")
        .field("levelButtons", &LevelSelect::levelButtons)
        .field("levelName", &LevelSelect::levelName)
        .field("lockIcons", &LevelSelect::lockIcons)
        .field("starLock", &LevelSelect::starLock)
        .field("star_1", &LevelSelect::star_1)
        .field("star_2", &LevelSelect::star_2)
        .field("star_3", &LevelSelect::star_3)
        .field("pShop", &LevelSelect::pShop)
        .field("_noticeStamina", &LevelSelect::_noticeStamina)
        .field("clickClip", &LevelSelect::clickClip)
        .field("bestTimes", &LevelSelect::bestTimes)
        .field("ghostToggle", &LevelSelect::ghostToggle)
        .field("ghostToggleText", &LevelSelect::ghostToggleText)
        .text("ghostOnText", &LevelSelect::ghostOnText)
        .text("ghostOffText", &LevelSelect::ghostOffText)
        .method("InitializeLevelMenu", &LevelSelect::InitializeLevelMenu)
        .method("LoadLevel", &LevelSelect::LoadLevel)
        .method("SelectLevelScene", &LevelSelect::SelectLevelScene)
        .method("OpenLevelScene", &LevelSelect::OpenLevelScene)
        .method("ToggleGhost", &LevelSelect::ToggleGhost);
}

}  // namespace eb
