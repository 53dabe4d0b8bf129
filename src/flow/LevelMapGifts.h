#pragma once

#include <string>

#include "platform/Object.h"
#include "state/SaveRecord.h"

namespace eb {

class ComponentRegistry;

// The level map's other buttons: back to the hub, to the hub's shop, and the two one-time
// star gifts (1000 gold at 24 stars, 5000 gold at 48), with their notices.
class LevelMapGifts : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr int kGift10Stars = 24;  // stars needed for the 1000-gold gift
    static constexpr int kGift10Gold = 1000;
    static constexpr int kGift50Stars = 48;  // stars needed for the 5000-gold gift
    static constexpr int kGift50Gold = 5000;
    static constexpr int kGiftOpen = 1;   // gift1000/gift5000: still to collect
    static constexpr int kGiftTaken = 2;  // gift1000/gift5000: collected

    // The stars of all levels, each level's count held to 0 to 3.
    static int countStars(const SaveRecord::LevelStars& stars);

    ObjRef _gift10Particle;  // sparkle on the 1000-gold gift button while it can be taken
    ObjRef _gift50Particle;
    ObjRef _giftMenu10;  // "1000 gold were given"
    ObjRef _giftMenu50;
    ObjRef _noticeStar;  // not enough stars yet
    ObjRef _noticeGift;  // the gift was already taken
    ObjRef _noticeStamina;
    std::string clickClip;

    void start() override;

    // "LevelMapGifts.OpenGift(1000)": the gift of 1000 gold (or of 5000).
    void OpenGift(const std::string& gold);
    void PublicMenu();
    void OpenMenuShop();

    int starCount() const { return levelStarCount; }

private:
    void click() const;
    void openGift(int& giftState, int starsNeeded, int gold, const ObjRef& particle,
                  const ObjRef& menu);

    int levelStarCount = 0;  // all stars of the 24 levels, counted when the map starts
};

}  // namespace eb
