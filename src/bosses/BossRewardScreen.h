#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The reward screen of a won boss fight. The win itself is paid the moment the fight is won
// (payWin, called by the referee in that frame): the fight's time becomes the boss's best time
// when it is the first win or a faster one, the boss's reward (red stones, pet eggs, keys and
// stamina; no gold) is paid, and both are saved at once, so nothing done between the win and
// this screen (leaving, replaying, the app going away) can lose them. When the screen opens it
// counts this fight's time and the best time as they stood at the win up from 0 in one second
// each and shows the reward lines.
class BossRewardScreen : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kCountStartSeconds = 0.75;  // opening to the start of the counts
    static constexpr double kNameSeconds = 0.5;         // opening to writing the name

    // The reward of each boss, by boss number.
    std::vector<int> redStoneReward{5, 10, 15};
    std::vector<int> petEggReward{5, 10, 15};
    std::vector<int> keyReward{5, 10, 15};
    std::vector<int> staminaReward{1, 2, 3};

    Ref<Label> finishTimeText;          // this fight's time, counted up
    Ref<Label> currentTimeText;         // the best time, counted up
    Ref<Label> playerName;              // written a moment after opening
    std::vector<Ref<Label>> giftCount;  // red stones, pet eggs, keys, stamina

    bool countingUp = false;      // the counts have started
    float shownFightTime = 0.0f;  // shown values while counting
    float shownBestTime = 0.0f;
    float gameFinishTime = 0.0f;   // seconds this fight took
    float currentTimeBase = 0.0f;  // the boss's best time after this fight

    void start() override;
    void update() override;

    // Pays the win of the current boss in `fightSeconds`, once, and saves. Called at the win.
    void payWin(float fightSeconds);
    bool paid() const { return paid_; }

    // The shown form of a counted time: "+" and one decimal.
    static std::string timeText(float seconds);

private:
    void keepBestTime(int boss);
    void payReward(int boss);

    bool paid_ = false;  // the win is paid (at most once per fight)
    Routine startCountUpAfterDelay();
    Routine writePlayerNameAfterDelay();
};

}  // namespace eb
