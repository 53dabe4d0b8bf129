#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"
#include "state/Progression.h"

namespace eb {

class ComponentRegistry;

// The finish screen of a level. When first shown it grades the run by the share of the
// level's enemies killed (one to three stars), pays the picked-up gold plus 10 gold a kill,
// opens and chooses the next level and saves; then it counts the amounts up on screen over one
// second and lights the stars one a second.
class LevelFinish : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr int kGoldPerKill = 10;
    static constexpr int kLastLevelIndex = kLevelCount - 1;
    static constexpr int kMostStars = kMostStarsPerLevel;
    static constexpr double kCountDelay = 0.25;     // seconds before the count-up starts
    static constexpr double kFirstStarDelay = 1.0;  // seconds before the first star lights
    static constexpr double kStarInterval = 1.0;    // seconds between two stars

    // Stars for `kills` of a level's `enemies`: with t = enemies / 3 (whole), three from 3t
    // kills, one below 2t, otherwise two; never fewer than one.
    static int starsFor(int enemies, int kills);

    std::vector<int> levelMonsterCount;  // enemies of each level, index 0 to 23
    Ref<Label> levelNumberText;
    Ref<Label> goldNumberText;
    Ref<Label> monsterCountText;
    Ref<Label> monsterGoldText;
    std::vector<ObjRef> finishStar;  // the three star pictures, hidden in the content
    ObjRef StarParticle;             // sparkle copied onto each star as it lights
    Ref<Label> runTimeText;          // this run's time ("-" for a finish paid for)
    Ref<Label> bestTimeText;         // the level's best time, this run included
    ObjRef newBestMark;              // shown when this run is the level's new best

    void start() override;
    void update() override;

    int starCount() const { return finishStarCount; }
    int starsLit() const { return litStars; }

private:
    void showTimes(int level);
    Routine startCountUpAfterDelay();
    Routine lightStarsOneByOne();
    void lightNextStar();

    float inGameGoldCount = 0.0f;     // gold target: the run's picked-up gold
    float inGameMonsterCount = 0.0f;  // kill-gold target: kills x 10
    float currentGold = 0.0f;
    float currentMonster = 0.0f;
    int totalMonsterKillCount = 0;
    int totalMonsterGameCount = 0;
    int calcMonster = 0;  // a third of the level's enemies, rounded down
    int finishStarCount = 0;
    int litStars = 0;  // stars lit so far
    bool countingUp = false;
};

}  // namespace eb
