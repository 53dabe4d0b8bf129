#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The boss selection screen: the bosses (kBossCount) with their key prices and best times, the
// player's keys, and the way into a fight. Choosing a boss pays its keys and goes through the
// loading scene into the fight. A warrior below the level a boss is meant for is told so first
// (the level notice, with a button to fight anyway). Also leads to the hub, the hub's shop and
// the level map, and opens the tips.
class BossSelect : public Component {
public:
    static void describe(ComponentRegistry& r);

    std::string clickClip;
    ObjRef _tipsMenu;
    ObjRef _noticeKeyMenu;
    ObjRef _noticeLvl5Menu;   // boss 1 chosen below its level
    ObjRef _noticeLvl10Menu;  // boss 2 chosen below its level
    ObjRef _noticeLvl15Menu;  // boss 3 chosen below its level
    int bossKeyCount_1 = 10;  // keys the first boss costs
    int bossKeyCount_2 = 20;
    int bossKeyCount_3 = 30;
    // The warrior level each boss is meant for: 5 brings skill 02, 10 skill 03, 15 the strength
    // the last boss asks for.
    std::vector<int> bossLevel{5, 10, 15};

    Ref<Label> keyCountText;               // the player's keys
    std::vector<Ref<Label>> priceText;     // per boss: its key price
    std::vector<Ref<Label>> bestTimeText;  // per boss: its best time

    void start() override;
    void update() override;

    void LoadBoss();
    void LoadBossSelect();
    void FightAnyway();
    void PublicMenu();
    void LevelMenu();
    void OpenMenuShop();
    // Closes the level notice that is open (its X and its Back button).
    void CloseLevelNotice();

    // The key price of boss `boss` (0-based; a number past the last boss is priced as the last).
    int priceOf(int boss) const;

private:
    // Checks the keys, then the warrior's level, then pays and leaves for the fight.
    void choose(int boss);
    void enter(int boss);
    const ObjRef* levelNotice(int boss) const;

    int pendingBoss_ = -1;  // the boss whose level notice is open
};

}  // namespace eb
