#include "flow/HubMenu.h"

#include <fmt/format.h>

#include "flow/MenuHelpers.h"
#include "flow/Settings.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "state/Counters.h"
#include "state/SaveState.h"

namespace eb {

void HubMenu::start() {
    Time::setTimeScale(1.0f);
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    base->goGameStatus = 0;
    base->Save();
    if (base->openMenuShop == kOpenShopAtHubStart) setShown(_tShopMenu, true);
    if (auto* music = getComponent<AudioSource>()) music->play();
    showVolumes(gSoundSlider, gEffectSlider);
    if (!base->voteBool) startRoutine(ShowVoteMenu());
}

void HubMenu::update() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    if (base->rewardGiveGoldBool) setShown(giveRewardObject, true);
    if (auto* music = getComponent<AudioSource>()) music->setVolume(base->gameSound);
    refreshNameLabels();
    refreshLevelBar();
}

void HubMenu::refreshNameLabels() {
    const SaveState& base = *SaveState::instance;
    std::string label = levelAndName(base.playerUpLevel, base.gameName);
    if (showGameName) showGameName->text = label;
    if (showGameNameUp) showGameNameUp->text = label;
    if (placeHolder)
        placeHolder->placeholder = hasChosenName(base.gameName) ? *base.gameName : "Warrior";
}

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

Routine HubMenu::LoadSceneAfterDelay(const char* scene) {
    co_await wait(kMenuDelay);
    loadScene(scene);
}

Routine HubMenu::ShowVoteMenu() {
    co_await wait(kVotePromptDelay);
    setShown(_tabVoteMenu, true);
}

void HubMenu::LevelMenu() {
    click();
    startRoutine(LoadSceneAfterDelay("LEVEL"));
}

void HubMenu::BossMenu() {
    click();
    startRoutine(LoadSceneAfterDelay("BOSS"));
}

void HubMenu::TabShopMenu() {
    clickAndShow(_tShopMenu, true);
}

void HubMenu::OpenMenuShop() {
    click();
    if (SaveState* base = SaveState::instance.get()) {
        base->openMenuShop = kOpenShopAtHubStart;
        base->Save();
    }
    loadScene("PUBLIC");
}

void HubMenu::TabShopMenuClose() {
    click();
    if (SaveState* base = SaveState::instance.get()) {
        base->openMenuShop = kShopStaysClosed;
        base->Save();
    }
    setShown(_tShopMenu, false);
}

void HubMenu::TabPlayerMenu() {
    clickAndShow(_tPlayerMenu, true);
}
void HubMenu::TabPlayerMenuClose() {
    clickAndShow(_tPlayerMenu, false);
}
void HubMenu::TabPetMenu() {
    clickAndShow(_tPetMenu, true);
}
void HubMenu::TabPetMenuClose() {
    clickAndShow(_tPetMenu, false);
}

void HubMenu::ShortClosePlayerUpgrade() {
    clickAndShow(_tPlayerMenu, false);
    setShown(_tShopMenu, true);
}

void HubMenu::ShortClosePetUpgrade() {
    clickAndShow(_tPetMenu, false);
    setShown(_tShopMenu, true);
}

void HubMenu::TabConfigMenu() {
    clickAndShow(_tConfigMenu, true);
}
void HubMenu::TabConfigMenuClose() {
    clickAndShow(_tConfigMenu, false);
}

void HubMenu::TabNameMenu() {
    clickAndShow(_tConfigMenu, false);
    setShown(_tNameMenu, true);
}

void HubMenu::TabNameMenuClose() {
    clickAndShow(_tNameMenu, false);
}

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

void HubMenu::TabAchieveGiftMenuClose() {
    clickAndShow(achieveController, false);
    setShown(_achieveGiftMenu, false);
}

void HubMenu::TabCodeMenu() {
    clickAndShow(_tCodeMenu, true);
}
void HubMenu::TabCodeMenuClose() {
    clickAndShow(_tCodeMenu, false);
}
void HubMenu::TabDailyMenu() {
    clickAndShow(_dailyMenu, true);
}

void HubMenu::TabDailyGiftMenu() {
    clickAndShow(_dailyMenu, false);
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    DateTime now = DateTime::localFromSystem(Engine::current().services().clock.now());
    int h = wholeHoursBetween(base->giftTime, now);
    if (h >= kDailyGiftHours) {
        playClip(giftClip, base->gameEffect);
        setShown(_dailyGiftOpen, true);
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

void HubMenu::TabDailyGiftMenuClose() {
    clickAndShow(_dailyMenu, false);
}
void HubMenu::TabDailyGiftMenuOpenClose() {
    clickAndShow(_dailyGiftOpen, false);
}
void HubMenu::TabDailyGiftMenuCloseClose() {
    clickAndShow(_dailyGiftClose, false);
}
void HubMenu::TabNoticeGoldMenuClose() {
    clickAndShow(_noticeGoldMenu, false);
}
void HubMenu::TabNoticeRedStoneMenuClose() {
    clickAndShow(_noticeRedStoneMenu, false);
}
void HubMenu::TabNoticeEggStoneMenuClose() {
    clickAndShow(_noticeEggStoneMenu, false);
}

void HubMenu::TabExitGame() {
    setShown(_tabExitMenu, true);
    setShown(_tConfigMenu, false);
}

void HubMenu::TabExitGameNo() {
    setShown(_tabExitMenu, false);
}

void HubMenu::TabExitGameYes() {
    click();
    Engine::current().services().quit();
}

void HubMenu::VolumeGameSound() {
    saveGameSound(gSoundSlider);
}

void HubMenu::VolumeGameEffect() {
    saveGameEffect(gEffectSlider);
}

void HubMenu::OpenMoreAps() {
    click();
    Engine::current().services().openUrl(settingText("makerPageUrl"));
}

void HubMenu::OpenVoteApp() {
    click();
    if (SaveState* base = SaveState::instance.get(); base && !base->voteBool) {
        base->voteBool = true;
        addSaturating(base->inGameGold, kVoteGold);
        base->Save();
    }
    Engine::current().services().openUrl(settingText("gamePageUrl"));
}

void HubMenu::OpenVoteMenu() {
    setShown(_tabVoteMenu, true);
}

void HubMenu::CloseVoteMenu() {
    setShown(_tabVoteMenu, false);
}

void HubMenu::GiveRewardClose() {
    setShown(giveRewardObject, false);
    if (SaveState* base = SaveState::instance.get()) {
        base->rewardGiveGoldBool = false;
        base->Save();
    }
}

}  // namespace eb
