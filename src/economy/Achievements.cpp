/*
 * Compares saved counters with per-goal targets and pays out the goals that were reached. Three
 * arrays in SaveState share one index: achievementTemp counts, achievementStatus marks a goal
 * reached and achievementBuyStatus marks its reward collected. Every update copies the first
 * tier's counters to the second, redraws the labels and sets new marks, while ClaimBtn turns a
 * reached goal into gold. The awake step must come first, as it sizes the targets and the stored
 * label wording that the others index.
 */
#include "economy/Achievements.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <limits>

#include "game/MenuActions.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/Counters.h"
#include "state/SaveState.h"

namespace eb {

void Achievements::awake() {
    if (myState.size() != kCount) {
        spdlog::error(
            "Achievements: {} targets given, {} needed; the missing ones stay out of "
            "reach",
            myState.size(), kCount);
    }
    // Added entries get the largest 32-bit value as target, and entries beyond kCount are cut off.
    myState.resize(kCount, std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < kCount; ++i) {
        // A target of 0 or less would already be met by a counter of 0 and give its reward away.
        if (myState[i] <= 0) {
            spdlog::error("Achievements: target {} is {}; it stays out of reach", i, myState[i]);
            myState[i] = std::numeric_limits<std::int32_t>::max();
        }
    }
    // Taken before the first refreshClaimLabel, which blanks the label of a collected goal and
    // would lose the wording.
    claimWording.assign(kCount, {});
    for (std::size_t i = 0; i < kCount; ++i)
        if (Label* l = liveAt(claimText, i)) claimWording[i] = l->text;
}

void Achievements::update() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    bool changed = false;
    // Runs before the status checks so that goals 9 to 17 are judged by this frame's counters;
    // counter 0 goes to 9, counter 8 to 17.
    for (std::size_t k = 0; k < kFirstTier; ++k) {
        std::int32_t& copy = base->achievementTemp[kFirstTier + k];
        if (copy != base->achievementTemp[k]) {
            copy = base->achievementTemp[k];
            changed = true;
        }
    }
    for (std::size_t i = 0; i < kCount; ++i) {
        AchieveText(int(i));
        // The call stands left of "||" so that it is made for each goal, even after one has
        // changed.
        changed = AchieveStatus(int(i), myState[i]) || changed;
    }
    for (std::size_t i = 0; i < kCount; ++i) refreshClaimLabel(i);
    // Saving an unchanged state would write the very same file again.
    if (changed) base->Save();
}

void Achievements::AchieveText(int textValue) {
    const SaveState* base = SaveState::instance.get();
    if (!base || textValue < 0 || std::size_t(textValue) >= kCount) return;
    Label* label = liveAt(valueText, std::size_t(textValue));
    if (!label) return;
    const std::int32_t target = myState[std::size_t(textValue)];
    const std::int32_t counter = base->achievementTemp[std::size_t(textValue)];
    // A counter of 37 with a target of 25 shows "25/25".
    label->text = fmt::format("{}/{}", counter > target ? target : counter, target);
}

// A mark is only ever set here, not cleared. A goal reached earlier returns false, which keeps
// update from saving again each frame.
bool Achievements::AchieveStatus(int Id, int Value) {
    SaveState* base = SaveState::instance.get();
    if (!base || Id < 0 || std::size_t(Id) >= kCount) return false;
    bool& reached = base->achievementStatus[std::size_t(Id)];
    if (reached || base->achievementTemp[std::size_t(Id)] < Value) return false;
    reached = true;
    return true;
}

// A collected goal has no text, a reached one its wording in the ready colour, and any other its
// wording in the idle colour.
void Achievements::refreshClaimLabel(std::size_t i) {
    const SaveState* base = SaveState::instance.get();
    Label* label = liveAt(claimText, i);
    if (!base || !label) return;
    const bool collected = base->achievementBuyStatus[i];
    label->text = collected ? std::string() : claimWording[i];
    label->color = base->achievementStatus[i] && !collected ? claimReadyColor : claimIdleColor;
}

void Achievements::ClaimBtn() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    const std::string& pressed = Engine::current().ui().pressedName();
    for (std::size_t i = 0; i < kCount; ++i) {
        // The whole name is compared, so "Button_1" is not taken for "Button_12".
        if (pressed != fmt::format("{}{}", kButtonPrefix, i)) continue;
        // Refuses a goal not yet reached and a second payment for the same one.
        if (!base->achievementStatus[i] || base->achievementBuyStatus[i]) break;
        playClip(giftClip, base->gameEffect);
        addSaturating(base->inGameGold, kRewardGold);
        base->achievementBuyStatus[i] = true;
        setShown(_achieveMenu, false);
        setShown(_achieveGiftMenu, true);
        refreshClaimLabel(i);
        break;
    }
    base->Save();
}

void Achievements::describe(ComponentRegistry& r) {
    r.add<Achievements>("Achievements")
        .field("myState", &Achievements::myState)
        .field("valueText", &Achievements::valueText)
        .field("claimText", &Achievements::claimText)
        .field("_achieveMenu", &Achievements::_achieveMenu)
        .field("_achieveGiftMenu", &Achievements::_achieveGiftMenu)
        .field("giftClip", &Achievements::giftClip)
        .field("claimReadyColor", &Achievements::claimReadyColor)
        .field("claimIdleColor", &Achievements::claimIdleColor)
        .method("ClaimBtn", &Achievements::ClaimBtn);
}

}  // namespace eb
