#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bosses/Boss.h"
#include "enemies/EnemyHitReceiver.h"
#include "flow/SceneFixture.h"
#include "game/RunHooks.h"
#include "player/Player.h"
#include "support/BossAccess.h"

namespace eb {
namespace {

// A name as long as another program may have stored it.
const std::string kLongName = "Aldric the Unbroken of the Northern Marches";

struct LongNames : test::SceneFixture {
    LongNames() {
        for (auto& slot : Boss::instance) slot.reset();
    }
    ~LongNames() override { RunHooks::clear(); }

    // Every label of the scene (shown or not) whose text holds the name: each must keep to one
    // line and shorten it with an ellipsis where it does not fit, so that it never spills.
    int checkNameLabels() {
        int found = 0;
        for (const auto& o : engine.scene()->objects()) {
            const Label* l = o->getComponent<Label>();
            if (!l || l->text.find(kLongName) == std::string::npos) continue;
            ++found;
            EXPECT_EQ(l->overflow, "ellipsis") << engine.scene()->name() << ": " << o->name;
        }
        return found;
    }
};

TEST_F(LongNames, LabelsThatShowTheNameShortenIt) {
    struct Screen {
        const char* what;
        std::function<void(LongNames&)> reach;
        int labels;  // labels that show the name there, at least
    };
    auto save = [](int boss) {
        return [=](SaveState& b) {
            b.gameName = kLongName;
            b.playerUpLevel = 12;
            b.currentBossNumber = boss;
            b.goGameStatus = boss < 0 ? 1 : kGoBoss;
            b.currentLevelNumber = 0;
        };
    };
    const std::vector<Screen> screens = {
        {"the hub",
         [&](LongNames& t) {
             t.withSave(save(-1));
             t.open("PUBLIC");
         },
         1},
        {"a level, its pause, finish and restart menus",
         [&](LongNames& t) {
             t.withSave(save(-1));
             t.open("LGAME");
             t.seconds(3.5);
         },
         3},
        {"the boss fight and its pause menu",
         [&](LongNames& t) {
             t.withSave(save(0));
             t.open("BGAME");
             t.seconds(3.5);
         },
         2},
        {"the boss reward screen",
         [&](LongNames& t) {
             t.withSave(save(0));
             t.open("BGAME");
             t.seconds(3.5);
             test::BossAccess::leaveOneHealth(*Boss::inSlot(0));
             Boss::inSlot(0)->receiver()->isPetAttack = true;
             for (int i = 0; i < 60 * 10 && !t.shown("Canvas/BossFinish"); ++i) t.frames(1);
             t.seconds(1.0);
         },
         3},
        {"the boss lost screen",
         [&](LongNames& t) {
             t.withSave(save(0));
             t.open("BGAME");
             t.seconds(3.5);
             Player::instance->curHealth = 1;
             Player::instance->hitByTrap = true;
             t.seconds(4.0);
         },
         3},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.what);
        s.reach(*this);
        EXPECT_GE(checkNameLabels(), s.labels);
    }
}

}  // namespace
}  // namespace eb
