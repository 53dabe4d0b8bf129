/*
 * Runs the hub screen. start() settles the clock, the saved destination and the panels that open
 * by themselves; update() then redraws volume, names and level bar from the save state, and the
 * remaining methods answer buttons and sliders. The state they share is Base::instance, which may
 * be null, so methods that read it directly check it first, except the two refresh helpers, which
 * rely on the check in update(). A handler that changes a saved field calls Save() before it goes
 * on to another scene or page.
 */
#include "flow/PMenu.h"

#include <fmt/format.h>

#include "flow/MenuHelpers.h"
#include "flow/Settings.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "state/Base.h"
#include "state/Counters.h"

namespace eb {

void PMenu::start() {
    // Comes before the null check so that the clock runs even without a save state; the delayed
    // routines here would not finish while game time stands still.
    Time::setTimeScale(1.0f);
    Base* base = Base::instance.get();
    if (!base) return;
    // Clears the destination of the last run, so the loading scene falls to its default branch,
    // "PUBLIC", until a new one is set.
    base->goGameStatus = 0;
    base->Save();
    // Opening the shop here does not reset the flag; it stays saved until TabShopMenuClose(), so
    // each hub start before that shows the shop again.
    if (base->openMenuShop == kOpenShopAtHubStart) setShown(_tShopMenu, true);
    if (auto* music = getComponent<AudioSource>()) music->play();
    showVolumes(gSoundSlider, gEffectSlider);
    // The prompt returns on every hub start until OpenVoteApp() has set voteBool.
    if (!base->voteBool) startRoutine(ShowVoteMenu());
}

void PMenu::update() {
    Base* base = Base::instance.get();
    if (!base) return;
    // Repeats on every frame while the flag is set, which is why GiveRewardClose() has to clear
    // the flag as well as hide the panel.
    if (base->rewardGiveGoldBool) setShown(giveRewardObject, true);
    // Reading the volume on every frame lets a moved slider be heard at once, with no call from
    // VolumeGameSound().
    if (auto* music = getComponent<AudioSource>()) music->setVolume(base->gameSound);
    refreshNameLabels();
    refreshLevelBar();
}

// Needs a live Base::instance, since it dereferences it unchecked; call it only after a null
// check, as update() does.
void PMenu::refreshNameLabels() {
    const Base& base = *Base::instance;
    std::string label = levelAndName(base.playerUpLevel, base.gameName);
    if (showGameName) showGameName->text = label;
    if (showGameNameUp) showGameNameUp->text = label;
    if (placeHolder)
        placeHolder->placeholder = hasChosenName(base.gameName) ? *base.gameName : "Warrior";
}

// Has the same precondition as refreshNameLabels(). A level equal to kTopLevel gives the fraction
// 1, hence the text "%100", with the percent sign in front, and a horizontal scale of 1.
void PMenu::refreshLevelBar() {
    calLevel = float(Base::instance->playerUpLevel) / kTopLevel;
    // Seven significant digits, as the game prints a computed float: 0.15f x 100 reads 15, not
    // the 15.000001 that the shortest round-trip form would give.
    if (showTextLevelBar) showTextLevelBar->text = fmt::format("%{:.7g}", calLevel * 100.0f);
    if (GameObject* bar = levelBar.get()) {
        Vec2 s = bar->transform().localScale();
        // Only the width follows the level; the height is read back and kept.
        bar->transform().setLocalScale({calLevel, s.y});
    }
}

void PMenu::click() const {
    if (Base::instance) playClip(clickClip, Base::instance->gameEffect);
}

// Plays one click and switches one panel. Handlers that switch a second panel call setShown() for
// it, so that a press sounds once.
void PMenu::clickAndShow(const ObjRef& tab, bool shown) {
    click();
    setShown(tab, shown);
}

// The routine keeps only the pointer across the wait, so `scene` must outlive it; the callers pass
// string literals, which do.
Routine PMenu::LoadSceneAfterDelay(const char* scene) {
    co_await wait(kMenuDelay);
    loadScene(scene);
}

// The vote state is tested in start() and not again after the wait.
Routine PMenu::ShowVoteMenu() {
    co_await wait(kVotePromptDelay);
    setShown(_tabVoteMenu, true);
}

void PMenu::LevelMenu() {
    click();
    startRoutine(LoadSceneAfterDelay("LEVEL"));
}

void PMenu::BossMenu() {
    click();
    startRoutine(LoadSceneAfterDelay("BOSS"));
}

void PMenu::TabShopMenu() {
    clickAndShow(_tShopMenu, true);
}

// The flag has to be set before the scene loads, because the next start() reads it to decide
// whether the shop opens.
void PMenu::OpenMenuShop() {
    click();
    if (Base* base = Base::instance.get()) {
        base->openMenuShop = kOpenShopAtHubStart;
        base->Save();
    }
    loadScene("PUBLIC");
}

// Resets the flag that start() reads, so the shop stays closed on the next visit to the hub.
void PMenu::TabShopMenuClose() {
    click();
    if (Base* base = Base::instance.get()) {
        base->openMenuShop = kShopStaysClosed;
        base->Save();
    }
    setShown(_tShopMenu, false);
}

void PMenu::TabPlayerMenu() {
    clickAndShow(_tPlayerMenu, true);
}
void PMenu::TabPlayerMenuClose() {
    clickAndShow(_tPlayerMenu, false);
}
void PMenu::TabPetMenu() {
    clickAndShow(_tPetMenu, true);
}
void PMenu::TabPetMenuClose() {
    clickAndShow(_tPetMenu, false);
}

// Goes back to the shop from the player panel: one panel is hidden and the other shown under a
// single click sound.
void PMenu::ShortClosePlayerUpgrade() {
    clickAndShow(_tPlayerMenu, false);
    setShown(_tShopMenu, true);
}

void PMenu::ShortClosePetUpgrade() {
    clickAndShow(_tPetMenu, false);
    setShown(_tShopMenu, true);
}

void PMenu::TabConfigMenu() {
    clickAndShow(_tConfigMenu, true);
}
void PMenu::TabConfigMenuClose() {
    clickAndShow(_tConfigMenu, false);
}

void PMenu::TabNameMenu() {
    clickAndShow(_tConfigMenu, false);
    setShown(_tNameMenu, true);
}

void PMenu::TabNameMenuClose() {
    clickAndShow(_tNameMenu, false);
}

// Stores the text as typed, or an empty string when the input field is not set. The labels need no
// call here, as update() rebuilds them on the next frame.
void PMenu::TextEnterName() {
    click();
    if (Base* base = Base::instance.get()) {
        base->gameName = textEnterName ? textEnterName->text : std::string();
        base->Save();
    }
    setShown(_tNameMenu, false);
}

void PMenu::TabAchievement() {
    clickAndShow(achieveController, true);
    setShown(_tAchievement, true);
}

void PMenu::TabAchievementClose() {
    clickAndShow(achieveController, false);
    setShown(_tAchievement, false);
}

// Leaves the achievement panel as it is and hides only the gift panel and the controller.
void PMenu::TabAchieveGiftMenuClose() {
    clickAndShow(achieveController, false);
    setShown(_achieveGiftMenu, false);
}

void PMenu::TabCodeMenu() {
    clickAndShow(_tCodeMenu, true);
}
void PMenu::TabCodeMenuClose() {
    clickAndShow(_tCodeMenu, false);
}
void PMenu::TabDailyMenu() {
    clickAndShow(_dailyMenu, true);
}

// Leads to one of two panels: the gift with its gold, or the hours still to wait. With 5 whole
// hours gone, the text shows kDailyGiftHours - 5.
void PMenu::TabDailyGiftMenu() {
    clickAndShow(_dailyMenu, false);
    Base* base = Base::instance.get();
    if (!base) return;
    DateTime now = DateTime::localFromSystem(Engine::current().services().clock.now());
    int h = wholeHoursBetween(base->giftTime, now);
    if (h >= kDailyGiftHours) {
        playClip(giftClip, base->gameEffect);
        setShown(_dailyGiftOpen, true);
        // The next wait counts from this moment, so hours beyond the limit are not carried over to
        // another gift.
        base->giftTime = now;
        addSaturating(base->inGameGold, kDailyGiftGold);
        base->Save();
    } else {
        setShown(_dailyGiftClose, true);
        if (dailyDiffText)
            dailyDiffText->text =
                fmt::format("You can get your award after {} hours", kDailyGiftHours - h);
    }
}

void PMenu::TabDailyGiftMenuClose() {
    clickAndShow(_dailyMenu, false);
}
// Hides the panel shown when the gift was given; the next method hides the one that tells the
// remaining hours.
void PMenu::TabDailyGiftMenuOpenClose() {
    clickAndShow(_dailyGiftOpen, false);
}
void PMenu::TabDailyGiftMenuCloseClose() {
    clickAndShow(_dailyGiftClose, false);
}
void PMenu::TabNoticeGoldMenuClose() {
    clickAndShow(_noticeGoldMenu, false);
}
void PMenu::TabNoticeRedStoneMenuClose() {
    clickAndShow(_noticeRedStoneMenu, false);
}
void PMenu::TabNoticeEggStoneMenuClose() {
    clickAndShow(_noticeEggStoneMenu, false);
}

// Only asks the question; the game quits from TabExitGameYes().
void PMenu::TabExitGame() {
    setShown(_tabExitMenu, true);
    setShown(_tConfigMenu, false);
}

void PMenu::TabExitGameNo() {
    setShown(_tabExitMenu, false);
}

void PMenu::TabExitGameYes() {
    click();
    Engine::current().services().quit();
}

void PMenu::VolumeGameSound() {
    saveGameSound(gSoundSlider);
}

void PMenu::VolumeGameEffect() {
    saveGameEffect(gEffectSlider);
}

void PMenu::OpenMoreAps() {
    click();
    Engine::current().services().openUrl(settingText("makerPageUrl"));
}

// The gold is paid once, on the press that turns voteBool true, and both are saved together. Later
// presses still open the page.
void PMenu::OpenVoteApp() {
    click();
    if (Base* base = Base::instance.get(); base && !base->voteBool) {
        base->voteBool = true;
        addSaturating(base->inGameGold, kVoteGold);
        base->Save();
    }
    Engine::current().services().openUrl(settingText("gamePageUrl"));
}

void PMenu::OpenVoteMenu() {
    setShown(_tabVoteMenu, true);
}

void PMenu::CloseVoteMenu() {
    setShown(_tabVoteMenu, false);
}

void PMenu::GiveRewardClose() {
    setShown(giveRewardObject, false);
    if (Base* base = Base::instance.get()) {
        // Without this, update() would show the panel again on the next frame.
        base->rewardGiveGoldBool = false;
        base->Save();
    }
}

}  // namespace eb
