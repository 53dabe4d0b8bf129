#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"
#include "state/SaveRecord.h"

namespace eb {

class ComponentRegistry;

// Counters of the first tier that the level finish raises.
inline constexpr std::size_t kLevelsFinishedCounter = 1;     // every finished level
inline constexpr std::size_t kThreeStarFinishesCounter = 2;  // every finish graded three stars

// The hub's achievements tab: eighteen goals in two tiers, each paying 100 gold once. The first
// nine count kills, finished levels, three-star finishes, purchases of each shop item and upgrade
// steps of the warrior and the pet; the second nine follow the same counters to higher targets.
// The component sits on an object that is shown only with the tab, so the second tier is
// brought up to date and goals are marked reached only while the player looks at them. The
// file is written only in a frame in which one of those actually changed.
class Achievements : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr std::size_t kCount = SaveRecord::kAchievementCount;
    static constexpr std::size_t kFirstTier = 9;  // counters 9-17 copy counters 0-8
    static constexpr int kRewardGold = 100;
    static constexpr const char* kButtonPrefix = "Button_";

    std::vector<std::int32_t> myState;  // the target of each achievement
    std::vector<Ref<Label>> valueText;  // "counter/target"
    std::vector<Ref<Label>> claimText;  // the collect button's label
    ObjRef _achieveMenu;
    ObjRef _achieveGiftMenu;
    std::string giftClip;
    Color claimReadyColor{0.99f, 0.91f, 0.47f, 1};  // reached, not yet collected
    Color claimIdleColor{1, 1, 1, 1};

    void awake() override;
    void update() override;

    void ClaimBtn();
    // The progress label of one achievement: counter/target, the counter capped at the target.
    void AchieveText(int textValue);
    // Marks achievement `Id` reached once its counter is at least `Value`; true when it just
    // became reached.
    bool AchieveStatus(int Id, int Value);

private:
    void refreshClaimLabel(std::size_t i);

    std::vector<std::string> claimWording;  // each collect label's text before collecting
};

}  // namespace eb
