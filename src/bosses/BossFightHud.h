#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class Animator;
class ComponentRegistry;

// The boss fight's interface: the warrior's name label, the warning banner that flashes for the
// first seconds of the fight before the controls appear, the covers over the skills the warrior
// has not learnt yet, the pause menu (the clock stands still while it is open) with its volume
// sliders, and the fight's way out: replay the same boss for half its entry price in keys, or go
// back to the hub.
class BossFightHud : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<BossFightHud> instance;

    static constexpr double kWarningSeconds = 3.0;  // game time the warning flashes

    bool pauseStatus = false;  // the pause menu is open

    Ref<Animator> WarningImgAnim;  // taken from WarningImg when the content leaves it empty
    Ref<Label> playerLevelAndName;
    ObjRef _noticeKeyMenu;
    ObjRef _pauseMenu;
    ObjRef WarningImg;
    ObjRef _cPanel;      // the on-screen controls, shown once the warning ends
    ObjRef gmSkill_02N;  // cover of skill 02 (may be absent)
    ObjRef gmSkill_03N;  // cover of skill 03 (may be absent)
    ObjRef pauseButton;  // hidden once the fight is won or lost: the end screens take over
    std::vector<int> replayKeyCount{5, 10, 15};  // keys a replay of each boss costs
    std::vector<Ref<Label>> replayPriceText;     // labels that name the replay's price

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void Replay();
    void Menu();
    void OpenPauseMenu();
    void ClosePauseMenu();

    // Keys a replay of the current boss costs; none for a number that names no boss.
    int replayPrice() const;

private:
    // The fight is won or the warrior is dead: the end screens take over.
    static bool runOver();
    Routine showWarningThenControls();
};

}  // namespace eb
