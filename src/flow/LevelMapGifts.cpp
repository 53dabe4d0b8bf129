/*
 * Lets the player take two one-time gold gifts on the level map once enough stars are earned.
 * start() sums the stars into levelStarCount and shows the effect of each gift that is ready;
 * OpenGift() maps its text argument to a gift, and openGift() checks and pays it. The sum is not
 * refreshed afterwards, so the checks use the count from start().
 */
#include "flow/LevelMapGifts.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "game/MenuActions.h"
#include "game/Scenes.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/Counters.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace eb {

// A damaged or foreign save may hold any count: each level adds 0 to 3 stars to the sum, and
// the save keeps what it holds.
int LevelMapGifts::countStars(const SaveRecord::LevelStars& stars) {
    // With 3 as the most per level, stars of 3, 5 and -1 give a sum of 3 + 3 + 0 = 6 and an
    // outside count of 2.
    int sum = 0, outside = 0;
    for (const std::int32_t s : stars) {
        outside += s < 0 || s > kMostStarsPerLevel;
        sum += std::clamp<std::int32_t>(s, 0, kMostStarsPerLevel);
    }
    if (outside > 0)
        spdlog::warn(
            "save: {} of the levels hold a star count outside 0 to {}; the level map "
            "counts them as 0 to {}",
            outside, kMostStarsPerLevel, kMostStarsPerLevel);
    return sum;
}

void LevelMapGifts::start() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    levelStarCount = countStars(base->gStar);
    if (base->gift1000 == kGiftOpen && levelStarCount >= kGift10Stars)
        setShown(_gift10Particle, true);
    if (base->gift5000 == kGiftOpen && levelStarCount >= kGift50Stars)
        setShown(_gift50Particle, true);
}

void LevelMapGifts::click() const {
    if (SaveState::instance) playClip(clickClip, SaveState::instance->gameSound);
}

// The state is checked before the stars, so a gift already taken gives the gift notice however
// many stars there are. giftState refers to a field of the save, so setting it ahead of Save()
// stores it together with the gold, and a second press stops at the first check.
void LevelMapGifts::openGift(int& giftState, int starsNeeded, int gold, const ObjRef& particle,
                             const ObjRef& menu) {
    if (giftState != kGiftOpen) {
        setShown(_noticeGift, true);
        return;
    }
    if (levelStarCount < starsNeeded) {
        setShown(_noticeStar, true);
        return;
    }
    giftState = kGiftTaken;
    addSaturating(SaveState::instance->inGameGold, gold);
    SaveState::instance->Save();
    setShown(particle, false);
    setShown(menu, true);
}

// The text must match exactly and only picks the gift; the gold paid comes from the constants. The
// save is checked here because openGift() uses SaveState::instance without a check of its own.
void LevelMapGifts::OpenGift(const std::string& gold) {
    click();
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    if (gold == "1000")
        openGift(base->gift1000, kGift10Stars, kGift10Gold, _gift10Particle, _giftMenu10);
    else if (gold == "5000")
        openGift(base->gift5000, kGift50Stars, kGift50Gold, _gift50Particle, _giftMenu50);
    else
        spdlog::error("LevelMapGifts: no gift of {} gold (1000 or 5000)", gold);
}

void LevelMapGifts::PublicMenu() {
    click();
    loadScene(scenes::kHub);
}

void LevelMapGifts::OpenMenuShop() {
    click();
    openHubOnShopTab();
}

void LevelMapGifts::describe(ComponentRegistry& r) {
    r.add<LevelMapGifts>("LevelMapGifts")
        .field("_gift10Particle", &LevelMapGifts::_gift10Particle)
        .field("_gift50Particle", &LevelMapGifts::_gift50Particle)
        .field("_giftMenu10", &LevelMapGifts::_giftMenu10)
        .field("_giftMenu50", &LevelMapGifts::_giftMenu50)
        .field("_noticeStar", &LevelMapGifts::_noticeStar)
        .field("_noticeGift", &LevelMapGifts::_noticeGift)
        .field("_noticeStamina", &LevelMapGifts::_noticeStamina)
        .field("clickClip", &LevelMapGifts::clickClip)
        .method("OpenGift", &LevelMapGifts::OpenGift)
        .hides("CloseGiftMenu10", &LevelMapGifts::_giftMenu10, &LevelMapGifts::click)
        .hides("CloseGiftMenu50", &LevelMapGifts::_giftMenu50, &LevelMapGifts::click)
        .hides("CloseNoticeStar", &LevelMapGifts::_noticeStar, &LevelMapGifts::click)
        .hides("CloseNoticeGift", &LevelMapGifts::_noticeGift, &LevelMapGifts::click)
        .hides("CloseNoticeStamina", &LevelMapGifts::_noticeStamina, &LevelMapGifts::click)
        .method("PublicMenu", &LevelMapGifts::PublicMenu)
        .method("OpenMenuShop", &LevelMapGifts::OpenMenuShop);
}

}  // namespace eb
