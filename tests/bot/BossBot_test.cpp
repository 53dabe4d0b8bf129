#include "bot/BossBot.h"

#include <gtest/gtest.h>

#include "bosses/Boss.h"
#include "bosses/BossFightReferee.h"
#include "flow/SceneFixture.h"
#include "game/RunHooks.h"
#include "player/Player.h"
#include "state/StatTables.h"

namespace eb {
namespace {

// One fight: the boss (0-based), the warrior's upgrade level and whether the bot must win. The
// levels are the lowest at which the bot, trading blows and casting every skill, wins with a
// fair part of its health left; a new warrior must lose, so the fights stay a challenge.
struct Fight {
    int boss;
    int level;
    bool wins;
};

struct BossBotFight : test::SceneFixture, ::testing::WithParamInterface<Fight> {
    ~BossBotFight() override { RunHooks::clear(); }

    // The save of a warrior upgraded to `level` (the pet as in a new game).
    void warriorOfLevel(int boss, int level) {
        withSave([&](SaveState& b) {
            b.currentBossNumber = boss;
            b.goGameStatus = kGoBoss;
        });
        open("BGAME");  // for the stat table
        const WarriorStats& table = *WarriorStats::instance;
        SaveState& b = base();
        b.playerUpLevel = level;
        // Entry L of the table holds the stats of level L + 1.
        b.playerHealth = float(table.GetPlayerHealthValue(level - 1));
        b.playerDamage = float(table.GetPlayerDamageValue(level - 1));
        b.playerDefense = float(table.GetPlayerDefenseValue(level - 1));
        b.playerCritic = float(table.GetPlayerCriticValue(level - 1));
        b.Save();
    }
};

TEST_P(BossBotFight, TheBotFightsThroughThePlayersControls) {
    const Fight f = GetParam();
    warriorOfLevel(f.boss, f.level);
    for (auto& slot : Boss::instance) slot.reset();
    open("BGAME");
    BossBot& bot = *BossBot::addToFight(*engine.scene());
    const int limit = 60 * 90;
    for (int i = 0;
         i < limit && !Player::instance->isDie && !BossFightReferee::instance->isFinisBoss; ++i)
        frames(1);

    EXPECT_EQ(BossFightReferee::instance->isFinisBoss, f.wins);
    EXPECT_NE(Player::instance->isDie, f.wins);
    EXPECT_GT(bot.skillsPressed, 0);
    if (!f.wins) return;
    for (int i = 0; i < 600 && !shown("Canvas/BossFinish"); ++i) frames(1);
    EXPECT_TRUE(shown("Canvas/BossFinish"));
    EXPECT_FALSE(Player::instance->isDie) << "no death after the win";
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossBotFight,
                         ::testing::Values(Fight{0, 16, true}, Fight{1, 12, true},
                                           Fight{2, 13, true}, Fight{0, 1, false}),
                         [](const auto& info) {
                             return "Boss" + std::to_string(info.param.boss + 1) + "Level" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace eb
