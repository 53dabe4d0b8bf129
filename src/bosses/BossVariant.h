#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Registry.h"

namespace eb {

// Objects a boss skill leaves in the arena when its hit window closes: at each place, one copy
// of every named template, in order (an enemy and then its smoke, say).
struct BossDrop {
    enum class Anchor {
        Arena,       // x is an offset from the boss's x, y the arena's own height
        SkullPoint,  // both are offsets from the boss's "skullPoint" child
    };
    std::vector<std::string> templates;  // names of the boss's template fields ("spawnClone")
    std::vector<Vec2> places;            // in the order the copies are made
    Anchor anchor = Anchor::Arena;
    bool bossRotation = true;  // copies take the boss's rotation; otherwise none
    bool faceAsBoss = false;   // copies get the scale (1, 1) or (-1, 1) by the boss's facing
    // Content fields set on each copy, by component class: {"ArenaEnemy": {"posY": -15.25}}.
    nlohmann::json fields = nlohmann::json::object();
};

// One special skill of a boss's cycle: the animation held while it runs, its hit box window
// and what it leaves behind when the window closes.
struct BossSkill {
    std::string name;       // "Skill02": the routine's name in logs and tests
    std::string animation;  // bool parameter held for the whole skill ("B_Attack_02")
    std::string hitBox;     // the boss's field naming the skill's hit box ("skill02Hit")
    double hitFrom = 0.25;  // seconds from the start: hit box shown
    double hitTo = 1.0;     // seconds: hit box hidden and the drops made
    double duration = 2.0;  // seconds: the skill ends
    std::vector<BossDrop> drops;
};

// Reads a skill (or drop) from content; names the faulty member in `error`.
bool readBossSkill(BossSkill& out, const nlohmann::json& j, std::string& error);
nlohmann::json writeBossSkill(const BossSkill& skill);

template <>
struct FieldCodec<BossSkill> {
    static bool fromJson(BossSkill& out, const nlohmann::json& j, const ObjectResolver&,
                         std::string& e) {
        return readBossSkill(out, j, e);
    }
    static nlohmann::json toJson(const BossSkill& v) { return writeBossSkill(v); }
};

}  // namespace eb
