/*
 * Handles the two one-time star gifts and the ways back to the hub, working on the Base record.
 * start counts the stars once, and both gift buttons later pass through openGift, which compares
 * that count with the gift's own threshold.
 */
#include "flow/LMenu.h"

#include <numeric>

#include "flow/MenuHelpers.h"
#include "platform/Engine.h"
#include "state/Base.h"
#include "state/Counters.h"

namespace eb {

void LMenu::start() {
    Base* base = Base::instance.get();
    if (!base) return;
    // The count is a snapshot: stars added to gStar later are not seen until start runs again.
    levelStarCount = std::accumulate(base->gStar.begin(), base->gStar.end(), 0);
    if (base->gift1000 == kGiftOpen && levelStarCount >= kGift10Stars)
        setShown(_gift10Particle, true);
    if (base->gift5000 == kGiftOpen && levelStarCount >= kGift50Stars)
        setShown(_gift50Particle, true);
}

void LMenu::click() const {
    if (Base::instance) playClip(clickClip, Base::instance->gameSound);
}

// Needs a live Base::instance, which both callers check. giftState refers to a field of that
// record, so Save stores the new state along with the gold.
void LMenu::openGift(int& giftState, int starsNeeded, int gold, const ObjRef& particle,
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
    addSaturating(Base::instance->inGameGold, gold);
    Base::instance->Save();
    setShown(particle, false);
    setShown(menu, true);
}

void LMenu::OpenGiftMenu10() {
    click();
    if (Base* base = Base::instance.get())
        openGift(base->gift1000, kGift10Stars, kGift10Gold, _gift10Particle, _giftMenu10);
}

void LMenu::OpenGiftMenu50() {
    click();
    if (Base* base = Base::instance.get())
        openGift(base->gift5000, kGift50Stars, kGift50Gold, _gift50Particle, _giftMenu50);
}

void LMenu::CloseGiftMenu10() {
    click();
    setShown(_giftMenu10, false);
}
void LMenu::CloseGiftMenu50() {
    click();
    setShown(_giftMenu50, false);
}
void LMenu::CloseNoticeStar() {
    click();
    setShown(_noticeStar, false);
}
void LMenu::CloseNoticeGift() {
    click();
    setShown(_noticeGift, false);
}
void LMenu::CloseNoticeStamina() {
    click();
    setShown(_noticeStamina, false);
}

void LMenu::PublicMenu() {
    click();
    loadScene("PUBLIC");
}

void LMenu::OpenMenuShop() {
    click();
    if (Base* base = Base::instance.get()) {
        // The request is saved before the scene changes, so it is already in place when the next
        // scene starts.
        base->openMenuShop = kOpenShopAtHubStart;
        base->Save();
    }
    loadScene("PUBLIC");
}

}  // namespace eb
