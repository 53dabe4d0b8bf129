/*
 * Runs the boss fight's interface off one flag, pauseStatus: update turns it into the clock's
 * scale, awake publishes it through the RunHooks::bossPaused hook, and the pause menu methods flip
 * it. start fills the labels and sets off the warning, whose end brings up the controls. Replay
 * and Menu both clear the flag and leave through BossRunRules::leaveFight, but Replay has to take
 * the keys first.
 */
#include "bosses/BossFightHud.h"

#include <fmt/format.h>

#include "bosses/BossRunRules.h"
#include "enemies/BossFightStatus.h"
#include "game/MenuActions.h"
#include "game/RunHooks.h"
#include "game/Scenes.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Catalogue.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace eb {

namespace {
constexpr int kNoPrice = -1;
constexpr int kGoHub = 0;  // goGameStatus of the hub
}  // namespace

void BossFightHud::awake() {
    if (!instance) instance = gameObject().getComponentRef<BossFightHud>();
    // The hook captures nothing and looks the instance up at each call, so it answers false when
    // there is none.
    RunHooks::bossPaused = [] {
        return BossFightHud::instance && BossFightHud::instance->pauseStatus;
    };
}

void BossFightHud::start() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    if (playerLevelAndName)
        playerLevelAndName->text = levelAndName(base->playerUpLevel, base->gameName);

    if (!WarningImgAnim && WarningImg) WarningImgAnim = WarningImg->getComponentRef<Animator>();
    // Hidden before the routine starts, because the routine's last step is what shows the controls
    // again.
    setShown(_cPanel, false);
    startRoutine(showWarningThenControls());

    // A cover is up only below its skill's level; a warrior exactly at kSkill2Level already sees
    // skill 02 uncovered.
    setShown(gmSkill_02N, base->playerUpLevel < kSkill2Level);
    setShown(gmSkill_03N, base->playerUpLevel < kSkill3Level);

    // With the default table, boss number 1 gives a price of 10. Without a price the labels keep
    // the text they have.
    if (int price = replayPrice(); price != kNoPrice)
        for (const Ref<Label>& label : replayPriceText)
            if (label) label->text = tr("Replay: {price} keys", {{"price", std::to_string(price)}});
}

Routine BossFightHud::showWarningThenControls() {
    setShown(WarningImg, true);
    if (WarningImgAnim) WarningImgAnim->setBool("FadeImg", true);
    // This wait counts game time, so pausing during the warning delays the controls by as long as
    // the pause lasts.
    co_await wait(kWarningSeconds);
    if (WarningImgAnim) WarningImgAnim->setBool("FadeImg", false);
    setShown(_cPanel, true);
}

void BossFightHud::update() {
    // Written anew at each update, so a scale set elsewhere does not last while this component
    // runs; to stop the clock, change pauseStatus.
    Time::setTimeScale(pauseStatus ? 0.0f : 1.0f);
    if (runOver()) setShown(pauseButton, false);
}

void BossFightHud::onDestroy() {
    // Only the registered instance clears the hook; a duplicate that is destroyed leaves it in
    // place.
    if (instance.rawUnchecked() == this) RunHooks::bossPaused = nullptr;
}

int BossFightHud::replayPrice() const {
    // Without a save state the number becomes -1, which the range check below turns into kNoPrice.
    int boss = SaveState::instance ? SaveState::instance->currentBossNumber : -1;
    if (boss < 0 || boss >= int(replayKeyCount.size())) return kNoPrice;
    return replayKeyCount[std::size_t(boss)];
}

void BossFightHud::Replay() {
    int price = replayPrice();
    if (price == kNoPrice) return;
    // Set before paying because payKeys saves: the destination and the lowered key count reach the
    // file in one write.
    if (SaveState* base = SaveState::instance.get()) base->goGameStatus = kGoBoss;
    if (!BossRunRules::payKeys(price, _noticeKeyMenu)) return;
    pauseStatus = false;
    BossRunRules::leaveFight(scenes::kLoading);
}

void BossFightHud::Menu() {
    if (SaveState* base = SaveState::instance.get()) {
        base->goGameStatus = kGoHub;
        base->Save();
    }
    // Cleared before leaving, since another update with the flag still set would stop the clock
    // that leaveFight starts.
    pauseStatus = false;
    BossRunRules::leaveFight(scenes::kHub);
}

bool BossFightHud::runOver() {
    return BossFightStatus::finished() || WarriorLink::isDead();
}

void BossFightHud::OpenPauseMenu() {
    // From the win (or the warrior's death) on, the reward or lost screen is all that can
    // open: a pause there would offer a way out before the fight's end is shown.
    if (runOver()) return;
    pauseStatus = true;
    setShown(_pauseMenu, true);
}

void BossFightHud::ClosePauseMenu() {
    pauseStatus = false;
    setShown(_pauseMenu, false);
}

void BossFightHud::describe(ComponentRegistry& r) {
    r.add<BossFightHud>("BossFightHud")
        .field("WarningImgAnim", &BossFightHud::WarningImgAnim)
        .field("playerLevelAndName", &BossFightHud::playerLevelAndName)
        .field("_noticeKeyMenu", &BossFightHud::_noticeKeyMenu)
        .field("_pauseMenu", &BossFightHud::_pauseMenu)
        .field("WarningImg", &BossFightHud::WarningImg)
        .field("_cPanel", &BossFightHud::_cPanel)
        .field("gmSkill_02N", &BossFightHud::gmSkill_02N)
        .field("gmSkill_03N", &BossFightHud::gmSkill_03N)
        .field("pauseButton", &BossFightHud::pauseButton)
        .field("replayKeyCount", &BossFightHud::replayKeyCount)
        .field("replayPriceText", &BossFightHud::replayPriceText)
        .method("Replay", &BossFightHud::Replay)
        .method("Menu", &BossFightHud::Menu)
        .method("OpenPauseMenu", &BossFightHud::OpenPauseMenu)
        .method("ClosePauseMenu", &BossFightHud::ClosePauseMenu)
        .hides("CloseNoticeMenu", &BossFightHud::_noticeKeyMenu);
}

}  // namespace eb
