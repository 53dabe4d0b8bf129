/*
 * Decides whether the fight is won and answers for it through two RunHooks, which look up the
 * instance at each call and are cleared when that instance is destroyed.
 */
#include "bosses/FightOutcome.h"

#include "bosses/ArenaPicker.h"
#include "bosses/Boss.h"
#include "game/RunHooks.h"
#include "game/WarriorLink.h"
#include "platform/Registry.h"

namespace eb {

void FightOutcome::awake() {
    BossFightStatus::awake();
    if (!instance) instance = gameObject().getComponentRef<FightOutcome>();
    RunHooks::bossFightRunning = [] { return bool(FightOutcome::instance); };
    RunHooks::bossFightWon = [] {
        return FightOutcome::instance && FightOutcome::instance->isFinisBoss;
    };
}

void FightOutcome::update() {
    // Once set, isFinisBoss stays set, and a warrior who is dead first cannot win afterwards.
    if (isFinisBoss || WarriorLink::isDead()) return;
    ArenaPicker* picker = ArenaPicker::instance.get();
    // Only the boss in the slot the picker shows counts; a finished boss in another slot is
    // ignored.
    Boss* boss = picker ? Boss::inSlot(picker->shown) : nullptr;
    if (boss && boss->finished()) isFinisBoss = true;
}

void FightOutcome::onDestroy() {
    if (instance.rawUnchecked() == this) {
        RunHooks::bossFightRunning = nullptr;
        RunHooks::bossFightWon = nullptr;
    }
}

void FightOutcome::describe(ComponentRegistry& r) {
    r.add<FightOutcome>("FightOutcome").field("isFinisBoss", &FightOutcome::isFinisBoss);
}

}  // namespace eb
