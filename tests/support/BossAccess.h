#pragma once

#include <cstddef>

#include "bosses/Boss.h"

namespace eb::test {

// What a boss test cannot bring about quickly through play: a boss held still (as if in a
// skill, so it neither walks nor turns), the next skill cast at the next frame, or a boss one
// hit from death.
struct BossAccess {
    static void holdStill(Boss& b) {
        b.casting = true;
        b.skillTimer = -100;
    }
    static void castNext(Boss& b, std::size_t skill) {
        b.nextSkill = skill;
        b.skillTimer = Boss::kSkillEvery;
    }
    static void castSoon(Boss& b) { b.skillTimer = Boss::kSkillEvery; }
    static void leaveOneHealth(Boss& b) { b.damage.curHealth = 1; }
};

}  // namespace eb::test
