#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"
#include "state/SaveRecord.h"

namespace eb {

class ComponentRegistry;

// The level buttons of the level map "LEVEL": unlocks the levels the save state opened, shows
// each level's stars and best time, remembers the chosen level and spends one stamina to enter
// it through the loading scene. The start panel offers to race the chosen level's best run as a
// ghost, once the level has one; the choice is kept for each level.
class LevelSelect : public Component {
public:
    static void describe(ComponentRegistry& r);

    std::vector<Ref<Button>> levelButtons;  // levels 2 to 24 (entry 0 is level 2)
    std::vector<ObjRef> levelName;          // name labels of levels 2 to 24; hidden while locked
    std::vector<Ref<Image>> lockIcons;      // lock icons of levels 2 to 24
    std::vector<Ref<Image>> starLock;       // star images of levels 1 to 24
    std::string star_1, star_2, star_3;     // sprites for one, two and three stars
    ObjRef pShop;                           // shown once a level is chosen; starts it
    ObjRef _noticeStamina;                  // notice: no stamina
    std::string clickClip;
    std::vector<Ref<Label>>
        bestTimes;       // best-time labels of levels 1 to 24, shown once there is one
    ObjRef ghostToggle;  // the start panel's button to race the best run
    Ref<Label> ghostToggleText;
    std::string ghostOnText;  // the button's text while the ghost is chosen
    std::string ghostOffText;

    void start() override;

    void InitializeLevelMenu();
    void LoadLevel();
    void SelectLevelScene();
    void OpenLevelScene();
    void ToggleGhost();

private:
    void showBestTimes();
    void showGhostChoice();
    void click() const;
    void chooseAndShowStart();

    SaveRecord::LevelStars stars{};
    SaveRecord::LevelFlags levels{};
};

}  // namespace eb
