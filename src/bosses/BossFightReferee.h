#pragma once

#include "bosses/FightOutcome.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The boss fight's referee: on top of the fight's outcome (the win, read from the shown boss
// only) it keeps the fight timer, which runs from the scene's start and stands still while the
// fight is paused, while the warrior lies dead and from the win on. In the frame of the win it
// has the reward screen pay the win and save it; then it hides the fight's panels and opens the
// reward screen, once. It also keeps the name label current.
class BossFightReferee : public FightOutcome {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<BossFightReferee> instance;

    static constexpr double kHidePanelSeconds = 1.0;    // win to hiding t_Panel
    static constexpr double kOpenRewardSeconds = 2.35;  // win to showing t_Finish

    ObjRef t_Finish;  // the reward screen (BossRewardScreen)
    ObjRef t_Panel;   // hidden a second after the win
    Ref<Label> playerLevelAndName;

    float gameFinishTime = 0.0f;  // seconds of fight so far; frozen at the win
    bool winUnhandled = false;    // the win has not been handled yet

    void awake() override;
    void start() override;
    void update() override;

private:
    Routine hidePanelAfterWin();
    Routine openRewardAfterWin();
};

}  // namespace eb
