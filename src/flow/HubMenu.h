#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The hub "PUBLIC": shows the warrior's name and level, plays the hub music, opens and closes
// every tab (shop, upgrades, settings, name, achievements, codes, daily gift, exit question,
// rate prompt), starts the way into play, pays the daily gift and the one-time reward for
// following the rate link, and opens the two store links.
class HubMenu : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kMenuDelay = 0.1;        // seconds before the level map or bosses load
    static constexpr double kVotePromptDelay = 2.0;  // seconds after start before the rate prompt
    static constexpr int kDailyGiftHours = 12;       // hours between two daily gifts
    static constexpr int kDailyGiftGold = 300;
    static constexpr int kVoteGold = 500;      // paid once, for following the rate link
    static constexpr float kTopLevel = 20.0f;  // the warrior's highest upgrade level

    ObjRef _tShopMenu;
    ObjRef _tPlayerMenu;
    ObjRef _tPetMenu;
    ObjRef _tConfigMenu;
    ObjRef _tNameMenu;
    ObjRef _tAchievement;
    ObjRef achieveController;  // holds the achievements component; shown with its tab
    ObjRef _achieveGiftMenu;
    ObjRef _tCodeMenu;
    ObjRef _dailyMenu;       // daily-gift question
    ObjRef _dailyGiftOpen;   // the daily gift was given
    ObjRef _dailyGiftClose;  // the daily gift is not ready yet
    Ref<Label> dailyDiffText;
    ObjRef _noticeGoldMenu;
    ObjRef _noticeRedStoneMenu;
    ObjRef _noticeEggStoneMenu;
    ObjRef _tabExitMenu;
    ObjRef _tabVoteMenu;
    ObjRef levelBar;  // horizontal scale = warrior level / 20
    Ref<Label> showTextLevelBar;
    Ref<Label> showGameName;
    Ref<Label> showGameNameUp;
    Ref<TextEntry> placeHolder;    // the name field: its hint shows the present name
    Ref<TextEntry> textEnterName;  // the name field: its typed text
    std::string clickClip;
    std::string giftClip;

    void start() override;
    void update() override;

    void LevelMenu();
    void BossMenu();
    void OpenMenuShop();
    void TabShopMenuClose();
    void ShortClosePlayerUpgrade();
    void ShortClosePetUpgrade();
    void TabNameMenu();
    void TextEnterName();
    void TabAchievement();
    void TabAchievementClose();
    void TabAchieveGiftMenuClose();
    void TabDailyGiftMenu();
    void TabExitGame();
    void TabExitGameYes();
    void OpenMoreAps();
    void OpenVoteApp();

private:
    void click() const;
    // Plays the click, then shows or hides one tab.
    void clickAndShow(const ObjRef& tab, bool shown);
    void refreshNameLabels();
    void refreshLevelBar();
    Routine loadSceneAfterDelay(const char* scene);
    Routine showVoteMenuAfterDelay();

    float calLevel = 0.0f;  // warrior level / 20
};

}  // namespace eb
