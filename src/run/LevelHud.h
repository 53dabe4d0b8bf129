#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The level scene's interface: fills the name and level labels, shows the start panels and the
// controls help of the first level, holds the pause menu (and the time scale at 0 while it is
// open) with its volume sliders, and carries the buttons of the pause, finish and restart
// menus: hub, replay, next level, paid finish, shop.
class LevelHud : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<LevelHud> instance;

    static constexpr double kStartPanelSeconds = 3.0;  // game time before the start panel goes
    static constexpr int kShortFinishPrice = 1000;     // gold

    bool pauseStatus = false;  // the pause menu is open

    Ref<Label> playerLevelAndName;
    Ref<Label> playerLevelAndName01;
    Ref<Label> playerLevelAndName02;
    Ref<Label> levelNumber;       // "L-24"
    Ref<Label> levelNumberPause;  // "L / 24"
    ObjRef _sPanel;               // shown while the level starts
    ObjRef _cPanel;               // shown when the start delay ends
    ObjRef _gameButtonInfoMenu;   // controls help, first level only
    ObjRef gmSkill_02N;           // cover of the second skill while it is locked (may be absent)
    ObjRef gmSkill_03N;
    ObjRef _pauseMenu;
    ObjRef _finishMenu;
    ObjRef _restartMenu;
    ObjRef _noticeGoldMenu;
    ObjRef _noticeStamina;
    std::vector<ObjRef> levelMap;  // one map picture per level, 0 to 23
    ObjRef levelMapMenu;

    void awake() override;
    void start() override;
    void update() override;

    // The pause button (and the back key once no panel is open) opens the pause menu; it
    // does nothing while the finish or restart screen is shown.
    void OpenPauseMenu();
    void ClosePauseMenu();
    void GamePublic();
    void GameReplay();
    void GameRestart();
    void GameNext();
    void ShortFinish();
    void GoShopMenu();

    // The run's time so far, in seconds of game time: it runs from the scene's start, stands
    // still while the game is paused or the warrior is dead, and stops when the warrior reaches
    // the finish (a boss fight's timer counts the same way).
    double runSeconds() const { return runSeconds_; }
    // The warrior reached the finish (not a paid finish from the restart menu).
    bool reachedFinish() const { return finishTold_; }

private:
    void countRunTime();
    double runSeconds_ = 0.0;
    bool finishTold_ = false;
    // Leaves the run: unpauses first, so the next scene (the loading scene counts game time)
    // starts with the clock running.
    void resumeClock();
    void leaveTo(const char* scene);
    bool runOver() const;
    Routine showControlsAfterDelay();
};

}  // namespace eb
