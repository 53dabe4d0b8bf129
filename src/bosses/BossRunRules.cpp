/*
 * Holds stateless helpers that work on the shared save state and the clock.
 */
#include "bosses/BossRunRules.h"

#include "game/MenuActions.h"
#include "platform/Engine.h"
#include "state/SaveState.h"

namespace eb::BossRunRules {

namespace {
constexpr std::string_view kBossButtonPrefix = "Boss_";
}  // namespace

std::optional<int> bossFromButtonName(std::string_view name) {
    // The exact length leaves room for one digit, so "Boss_12" is refused.
    if (name.size() != kBossButtonPrefix.size() + 1 || !name.starts_with(kBossButtonPrefix))
        return std::nullopt;
    // "Boss_2" gives 1; "Boss_0" gives -1 and is refused below.
    int k = name.back() - '1';
    if (k < 0 || k >= kBossCount) return std::nullopt;
    return k;
}

float* bestTime(SaveState& base, int boss) {
    switch (boss) {
        case 0:
            return &base.bossCurrentTime01;
        case 1:
            return &base.bossCurrentTime02;
        case 2:
            return &base.bossCurrentTime03;
        default:
            return nullptr;
    }
}

bool payKeys(int price, const ObjRef& notice) {
    SaveState* base = SaveState::instance.get();
    if (!base) return false;
    // An exact balance is enough: 5 keys pay a price of 5 and leave 0.
    if (base->itemKey < price) {
        setShown(notice, true);
        return false;
    }
    base->itemKey -= price;
    base->Save();
    return true;
}

void leaveFight(const char* scene) {
    // Restored before the load, so the next scene starts with a running clock.
    Time::setTimeScale(1.0f);
    loadScene(scene);
}

}  // namespace eb::BossRunRules
