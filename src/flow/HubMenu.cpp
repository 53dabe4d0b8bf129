/*
 * Runs the hub screen on top of the shared SaveState: the methods registered in describe() show or
 * hide tabs, load scenes and write what they change to the save at once. start() readies the scene
 * and may open the shop or schedule the rate prompt. update() then copies the music volume, name
 * and level from the save on each frame, so methods that alter the save need not touch those
 * labels. Without a SaveState, tabs still open and close, while the parts that read or pay from
 * the save are skipped.
 */
#include "flow/HubMenu.h"

#include <fmt/format.h>

#include "flow/Settings.h"
#include "game/MenuActions.h"
#include "game/Scenes.h"
#include "platform/Audio.h"
#include "platform/Catalogue.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/Counters.h"
#include "state/SaveState.h"

namespace eb {

void HubMenu::start() {
    // Reset ahead of the save check, so a time scale left by the scene before does not last here
    // even when there is no save.
    Time::setTimeScale(1.0f);
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    base->goGameStatus = 0;
    base->Save();
    // start() leaves this flag as it is; TabShopMenuClose() clears it, so until the shop is closed
    // that way the flag can open it at the next hub start too.
    if (base->openMenuShop == kOpenShopAtHubStart) setShown(_tShopMenu, true);
    if (auto* music = getComponent<AudioSource>()) music->play();
    // OpenVoteApp() sets voteBool, so the prompt returns at each hub start until the player has
    // followed the link.
    if (!base->voteBool) startRoutine(showVoteMenuAfterDelay());
}

void HubMenu::update() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    if (auto* music = getComponent<AudioSource>()) music->setVolume(base->gameSound);
    refreshNameLabels();
    refreshLevelBar();
}

// Needs a SaveState; update() checks for one before calling this and refreshLevelBar(). Each label
// is optional. A name stored by TextEnterName() reaches them on the next update().
void HubMenu::refreshNameLabels() {
    const SaveState& base = *SaveState::instance;
    std::string label = levelAndName(base.playerUpLevel, base.gameName);
    if (showGameName) showGameName->text = label;
    if (showGameNameUp) showGameNameUp->text = label;
    // The stored name may be absent, so hasChosenName() is asked before it is dereferenced.
    if (placeHolder)
        placeHolder->placeholder = hasChosenName(base.gameName) ? *base.gameName : tr("Warrior");
}

// Level 5 gives 5 / 20 = 0.25, so the bar's horizontal scale is 0.25 and the text reads "%25";
// level 20 gives a scale of 1.
void HubMenu::refreshLevelBar() {
    calLevel = float(SaveState::instance->playerUpLevel) / kTopLevel;
    // Seven significant digits, as the game prints a computed float: 0.15f x 100 reads 15, not
    // the 15.000001 that the shortest round-trip form would give.
    if (showTextLevelBar) showTextLevelBar->text = fmt::format("%{:.7g}", calLevel * 100.0f);
    if (GameObject* bar = levelBar.get()) {
        Vec2 s = bar->transform().localScale();
        bar->transform().setLocalScale({calLevel, s.y});
    }
}

void HubMenu::click() const {
    if (SaveState::instance) playClip(clickClip, SaveState::instance->gameEffect);
}

void HubMenu::clickAndShow(const ObjRef& tab, bool shown) {
    click();
    setShown(tab, shown);
}

// The routine resumes after its caller has returned and holds just the pointer, so the scene name
// must outlive the wait. The callers pass constants from scenes.
Routine HubMenu::loadSceneAfterDelay(const char* scene) {
    co_await wait(kMenuDelay);
    loadScene(scene);
}

Routine HubMenu::showVoteMenuAfterDelay() {
    co_await wait(kVotePromptDelay);
    setShown(_tabVoteMenu, true);
}

void HubMenu::LevelMenu() {
    click();
    startRoutine(loadSceneAfterDelay(scenes::kLevelSelect));
}

void HubMenu::BossMenu() {
    click();
    startRoutine(loadSceneAfterDelay(scenes::kBossSelect));
}

void HubMenu::OpenMenuShop() {
    click();
    openHubOnShopTab();
}

// Clearing the flag and saving it keeps start() from opening the shop again on the next visit.
void HubMenu::TabShopMenuClose() {
    click();
    if (SaveState* base = SaveState::instance.get()) {
        base->openMenuShop = kShopStaysClosed;
        base->Save();
    }
    setShown(_tShopMenu, false);
}

// Goes back from the upgrade tab to the shop. The second tab is switched with setShown() so that
// the click plays once.
void HubMenu::ShortClosePlayerUpgrade() {
    clickAndShow(_tPlayerMenu, false);
    setShown(_tShopMenu, true);
}

void HubMenu::ShortClosePetUpgrade() {
    clickAndShow(_tPetMenu, false);
    setShown(_tShopMenu, true);
}

void HubMenu::TabNameMenu() {
    clickAndShow(_tConfigMenu, false);
    setShown(_tNameMenu, true);
}

// Saved at once, whatever was typed. Without the entry field an empty name replaces the old one.
void HubMenu::TextEnterName() {
    click();
    if (SaveState* base = SaveState::instance.get()) {
        base->gameName = textEnterName ? textEnterName->text : std::string();
        base->Save();
    }
    setShown(_tNameMenu, false);
}

void HubMenu::TabAchievement() {
    clickAndShow(achieveController, true);
    setShown(_tAchievement, true);
}

void HubMenu::TabAchievementClose() {
    clickAndShow(achieveController, false);
    setShown(_tAchievement, false);
}

// Also hides achieveController, the object TabAchievement() shows, just as closing the
// achievements tab does.
void HubMenu::TabAchieveGiftMenuClose() {
    clickAndShow(achieveController, false);
    setShown(_achieveGiftMenu, false);
}

// Closes the question first, then shows one of two answers. Only whole hours count: at 11 hours 59
// minutes h is 11, so nothing is paid and the text gives 12 - 11 = 1; at 12 hours the gift is
// paid.
void HubMenu::TabDailyGiftMenu() {
    clickAndShow(_dailyMenu, false);
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    DateTime now = DateTime::localFromSystem(Engine::current().services().clock.now());
    int h = wholeHoursBetween(base->giftTime, now);
    if (h >= kDailyGiftHours) {
        playClip(giftClip, base->gameEffect);
        setShown(_dailyGiftOpen, true);
        // The next wait counts from this claim, so extra hours are not carried over: a claim after
        // 30 hours pays once and starts a full 12-hour wait.
        base->giftTime = now;
        addSaturating(base->inGameGold, kDailyGiftGold);
        base->Save();
    } else {
        setShown(_dailyGiftClose, true);
        if (dailyDiffText)
            dailyDiffText->text = tr("You can get your award after {hours} hours",
                                     {{"hours", std::to_string(kDailyGiftHours - h)}});
    }
}

void HubMenu::TabExitGame() {
    setShown(_tabExitMenu, true);
    setShown(_tConfigMenu, false);
}

void HubMenu::TabExitGameYes() {
    click();
    Engine::current().services().quit();
}

void HubMenu::OpenMoreAps() {
    click();
    Engine::current().services().openUrl(settingText("makerPageUrl"));
}

// The link opens on each call, but voteBool lets the reward through once. Flag and gold go into
// the same Save(), before the page opens, so the payment is stored by the time the player leaves
// the game.
void HubMenu::OpenVoteApp() {
    click();
    if (SaveState* base = SaveState::instance.get(); base && !base->voteBool) {
        base->voteBool = true;
        addSaturating(base->inGameGold, kVoteGold);
        base->Save();
    }
    Engine::current().services().openUrl(settingText("gamePageUrl"));
}

// The strings are the names by which fields and button calls are registered, so renaming a member
// must leave them as they are. shows() and hides() register a tab field directly, with no method
// written for it; most are given click as well, while TabExitGameNo, OpenVoteMenu and
// CloseVoteMenu are registered without it.
void HubMenu::describe(ComponentRegistry& r) {
    r.add<HubMenu>("HubMenu")
        .field("_tShopMenu", &HubMenu::_tShopMenu)
        .field("_tPlayerMenu", &HubMenu::_tPlayerMenu)
        .field("_tPetMenu", &HubMenu::_tPetMenu)
        .field("_tConfigMenu", &HubMenu::_tConfigMenu)
        .field("_tNameMenu", &HubMenu::_tNameMenu)
        .field("_tAchievement", &HubMenu::_tAchievement)
        .field("achieveController", &HubMenu::achieveController)
        .field("_achieveGiftMenu", &HubMenu::_achieveGiftMenu)
        .field("_tCodeMenu", &HubMenu::_tCodeMenu)
        .field("_dailyMenu", &HubMenu::_dailyMenu)
        .field("_dailyGiftOpen", &HubMenu::_dailyGiftOpen)
        .field("_dailyGiftClose", &HubMenu::_dailyGiftClose)
        .field("dailyDiffText", &HubMenu::dailyDiffText)
        .field("_noticeGoldMenu", &HubMenu::_noticeGoldMenu)
        .field("_noticeRedStoneMenu", &HubMenu::_noticeRedStoneMenu)
        .field("_noticeEggStoneMenu", &HubMenu::_noticeEggStoneMenu)
        .field("_tabExitMenu", &HubMenu::_tabExitMenu)
        .field("_tabVoteMenu", &HubMenu::_tabVoteMenu)
        .field("levelBar", &HubMenu::levelBar)
        .field("showTextLevelBar", &HubMenu::showTextLevelBar)
        .field("showGameName", &HubMenu::showGameName)
        .field("showGameNameUp", &HubMenu::showGameNameUp)
        .field("placeHolder", &HubMenu::placeHolder)
        .field("textEnterName", &HubMenu::textEnterName)
        .field("clickClip", &HubMenu::clickClip)
        .field("giftClip", &HubMenu::giftClip)
        .method("LevelMenu", &HubMenu::LevelMenu)
        .method("BossMenu", &HubMenu::BossMenu)
        .shows("TabShopMenu", &HubMenu::_tShopMenu, &HubMenu::click)
        .method("OpenMenuShop", &HubMenu::OpenMenuShop)
        .method("TabShopMenuClose", &HubMenu::TabShopMenuClose)
        .shows("TabPlayerMenu", &HubMenu::_tPlayerMenu, &HubMenu::click)
        .hides("TabPlayerMenuClose", &HubMenu::_tPlayerMenu, &HubMenu::click)
        .shows("TabPetMenu", &HubMenu::_tPetMenu, &HubMenu::click)
        .hides("TabPetMenuClose", &HubMenu::_tPetMenu, &HubMenu::click)
        .method("ShortClosePlayerUpgrade", &HubMenu::ShortClosePlayerUpgrade)
        .method("ShortClosePetUpgrade", &HubMenu::ShortClosePetUpgrade)
        .shows("TabConfigMenu", &HubMenu::_tConfigMenu, &HubMenu::click)
        .hides("TabConfigMenuClose", &HubMenu::_tConfigMenu, &HubMenu::click)
        .method("TabNameMenu", &HubMenu::TabNameMenu)
        .hides("TabNameMenuClose", &HubMenu::_tNameMenu, &HubMenu::click)
        .method("TextEnterName", &HubMenu::TextEnterName)
        .method("TabAchievement", &HubMenu::TabAchievement)
        .method("TabAchievementClose", &HubMenu::TabAchievementClose)
        .method("TabAchieveGiftMenuClose", &HubMenu::TabAchieveGiftMenuClose)
        .shows("TabCodeMenu", &HubMenu::_tCodeMenu, &HubMenu::click)
        .hides("TabCodeMenuClose", &HubMenu::_tCodeMenu, &HubMenu::click)
        .shows("TabDailyMenu", &HubMenu::_dailyMenu, &HubMenu::click)
        .method("TabDailyGiftMenu", &HubMenu::TabDailyGiftMenu)
        .hides("TabDailyGiftMenuClose", &HubMenu::_dailyMenu, &HubMenu::click)
        .hides("TabDailyGiftMenuOpenClose", &HubMenu::_dailyGiftOpen, &HubMenu::click)
        .hides("TabDailyGiftMenuCloseClose", &HubMenu::_dailyGiftClose, &HubMenu::click)
        .hides("TabNoticeGoldMenuClose", &HubMenu::_noticeGoldMenu, &HubMenu::click)
        .hides("TabNoticeRedStoneMenuClose", &HubMenu::_noticeRedStoneMenu, &HubMenu::click)
        .hides("TabNoticeEggStoneMenuClose", &HubMenu::_noticeEggStoneMenu, &HubMenu::click)
        .method("TabExitGame", &HubMenu::TabExitGame)
        .hides("TabExitGameNo", &HubMenu::_tabExitMenu)
        .method("TabExitGameYes", &HubMenu::TabExitGameYes)
        .method("OpenMoreAps", &HubMenu::OpenMoreAps)
        .method("OpenVoteApp", &HubMenu::OpenVoteApp)
        .shows("OpenVoteMenu", &HubMenu::_tabVoteMenu)
        .hides("CloseVoteMenu", &HubMenu::_tabVoteMenu);
}

}  // namespace eb
