/*
 * Leads from a pressed boss button to the fight. LoadBoss and LoadBossSelect settle on a 0-based
 * boss number and hand it to choose, which checks keys and level without spending anything. A
 * level notice interrupts that path: pendingBoss_ remembers the boss until FightAnyway resumes or
 * CloseLevelNotice drops it. enter then takes the keys, records the boss in the save state and
 * loads the next scene. The labels are filled by start and update.
 */
#include "bosses/BossSelect.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "bosses/BossRunRules.h"
#include "game/MenuActions.h"
#include "game/Scenes.h"
#include "platform/Catalogue.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace eb {

namespace {
// Each boss's key price and its level notice, by boss number: the content names them one field
// each.
constexpr auto kPrices = std::to_array<int BossSelect::*>(
    {&BossSelect::bossKeyCount_1, &BossSelect::bossKeyCount_2, &BossSelect::bossKeyCount_3});
// Indexed by the same 0-based boss number as kPrices, so the order of entries matters: entry 0 is
// the notice for level 5.
constexpr auto kLevelNotices = std::to_array<ObjRef BossSelect::*>(
    {&BossSelect::_noticeLvl5Menu, &BossSelect::_noticeLvl10Menu, &BossSelect::_noticeLvl15Menu});
static_assert(kPrices.size() == kBossCount && kLevelNotices.size() == kBossCount,
              "a key price and a level notice per boss");
}  // namespace

void BossSelect::start() {
    // Prices are written once, here; a price changed later would not show on the labels.
    for (int boss = 0; boss < kBossCount; ++boss)
        if (Label* label = liveAt(priceText, std::size_t(boss)))
            label->text = tr("{price} keys", {{"price", std::to_string(priceOf(boss))}});
}

// Rewrites the key count and best times at each update, so a change in the save state shows
// without any notification.
void BossSelect::update() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    if (keyCountText) keyCountText->text = fmt::format("{}", base->itemKey);
    for (int boss = 0; boss < kBossCount; ++boss) {
        Label* label = liveAt(bestTimeText, std::size_t(boss));
        const float* best = BossRunRules::bestTime(*base, boss);
        if (!label || !best) continue;
        label->text = *best > 0.0f
                          ? tr("Best: {seconds} s", {{"seconds", fmt::format("{:.1f}", *best)}})
                          : tr("Best: -");
    }
}

int BossSelect::priceOf(int boss) const {
    // The clamp keeps the index inside the table: a negative number gets the first boss's price.
    return this->*kPrices[std::size_t(std::clamp(boss, 0, kBossCount - 1))];
}

const ObjRef* BossSelect::levelNotice(int boss) const {
    // The null result for -1 lets FightAnyway pass pendingBoss_ straight in, even when no boss is
    // pending.
    if (boss < 0 || boss >= kBossCount) return nullptr;
    return &(this->*kLevelNotices[std::size_t(boss)]);
}

void BossSelect::LoadBoss() {
    // One handler serves all boss buttons, telling them apart by the pressed name; a name that
    // stands for no boss does nothing.
    if (auto boss = BossRunRules::bossFromButtonName(Engine::current().ui().pressedName()))
        choose(*boss);
}

void BossSelect::LoadBossSelect() {
    // Takes the first boss, through the same key and level checks as a press on "Boss_1".
    choose(0);
}

void BossSelect::choose(int boss) {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    // Keys come first, so a player who cannot pay sees the key notice and never the level notice.
    // Nothing is deducted yet.
    if (base->itemKey < priceOf(boss)) {
        setShown(_noticeKeyMenu, true);
        return;
    }
    const ObjRef* notice = levelNotice(boss);
    // With the defaults, a level 3 warrior with 12 keys choosing boss 0 passes the price of 10 but
    // is below level 5, so the notice opens; fighting anyway leaves 2 keys. A boss without an
    // entry in bossLevel has no level check.
    bool below = boss < int(bossLevel.size()) && base->playerUpLevel < bossLevel[std::size_t(boss)];
    // If the content has no notice for this boss, the fight starts directly, as there would be no
    // button to continue with.
    if (below && notice && *notice) {
        pendingBoss_ = boss;
        setShown(*notice, true);
        return;
    }
    enter(boss);
}

void BossSelect::FightAnyway() {
    int boss = pendingBoss_;
    // Cleared before entering, so a second press finds -1 and cannot pay again.
    pendingBoss_ = -1;
    if (const ObjRef* notice = levelNotice(boss)) setShown(*notice, false);
    if (boss >= 0) enter(boss);
}

void BossSelect::enter(int boss) {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    // payKeys checks the amount again, so the notice path also ends in a key check at the moment
    // of payment.
    if (!BossRunRules::payKeys(priceOf(boss), _noticeKeyMenu)) return;
    // The fight reads this number for its replay price, best time and reward, so it must be set
    // before the scene is loaded.
    base->currentBossNumber = boss;
    base->goGameStatus = kGoBoss;
    base->Save();
    loadScene(scenes::kLoading);
}

void BossSelect::PublicMenu() {
    if (SaveState::instance) playClip(clickClip, SaveState::instance->gameSound);
    loadScene(scenes::kHub);
}

void BossSelect::LevelMenu() {
    loadScene(scenes::kLevelSelect);
}

void BossSelect::OpenMenuShop() {
    if (SaveState* base = SaveState::instance.get()) {
        // Saved as a request for the hub, which is the scene loaded next; without a save state the
        // hub is loaded without it.
        base->openMenuShop = kOpenShopAtHubStart;
        base->Save();
    }
    loadScene(scenes::kHub);
}

void BossSelect::CloseLevelNotice() {
    // Forgets the boss as well as hiding the notices, so FightAnyway does nothing until a boss is
    // chosen again.
    pendingBoss_ = -1;
    for (ObjRef BossSelect::*notice : kLevelNotices) setShown(this->*notice, false);
}

// The tips menu and the closing of the key notice need no methods of their own: shows and hides
// tie those action names directly to the objects.
void BossSelect::describe(ComponentRegistry& r) {
    r.add<BossSelect>("BossSelect")
        .field("clickClip", &BossSelect::clickClip)
        .field("_tipsMenu", &BossSelect::_tipsMenu)
        .field("_noticeKeyMenu", &BossSelect::_noticeKeyMenu)
        .field("_noticeLvl5Menu", &BossSelect::_noticeLvl5Menu)
        .field("_noticeLvl10Menu", &BossSelect::_noticeLvl10Menu)
        .field("_noticeLvl15Menu", &BossSelect::_noticeLvl15Menu)
        .field("bossKeyCount_1", &BossSelect::bossKeyCount_1)
        .field("bossKeyCount_2", &BossSelect::bossKeyCount_2)
        .field("bossKeyCount_3", &BossSelect::bossKeyCount_3)
        .field("bossLevel", &BossSelect::bossLevel)
        .field("keyCountText", &BossSelect::keyCountText)
        .field("priceText", &BossSelect::priceText)
        .field("bestTimeText", &BossSelect::bestTimeText)
        .method("LoadBoss", &BossSelect::LoadBoss)
        .method("LoadBossSelect", &BossSelect::LoadBossSelect)
        .method("FightAnyway", &BossSelect::FightAnyway)
        .method("PublicMenu", &BossSelect::PublicMenu)
        .method("LevelMenu", &BossSelect::LevelMenu)
        .method("OpenMenuShop", &BossSelect::OpenMenuShop)
        .shows("OpenTipsMenu", &BossSelect::_tipsMenu)
        .hides("CloseTipsMenu", &BossSelect::_tipsMenu)
        .hides("CloseNoticeKeyMenu", &BossSelect::_noticeKeyMenu)
        .method("CloseLevelNotice", &BossSelect::CloseLevelNotice);
}

}  // namespace eb
