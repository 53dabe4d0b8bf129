#include "bot/BossBot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bosses/Boss.h"
#include "bosses/BossFightReferee.h"
#include "content/LevelBuilder.h"
#include "content/TiledMap.h"
#include "flow/SceneFixture.h"
#include "game/RunHooks.h"
#include "platform/ContentRoot.h"
#include "platform/Physics.h"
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

// The inner faces of the walls of the arena that `boss` (0-based) fights in, read from its map:
// the nearest solid tiles of its "Ground" layer on either side of the map's middle, in the row
// of the boss's walking height.
struct WallFaces {
    float left, right;
};
WallFaces wallFacesOf(int boss, float height) {
    const auto loaded =
        loadTiledMap(contentRoot() / "arenas" / ("arena" + std::to_string(boss + 1) + ".tmj"));
    EXPECT_TRUE(loaded.map);
    const TiledMap& map = *loaded.map;
    const TiledTileLayer& ground = *map.tileLayer("Ground");
    const TiledVec2 origin = LevelBuilder::origin(map);
    const int row = map.height - 1 - int(std::floor(height - origin.y));
    int left = map.width / 2, right = map.width / 2;
    while (left >= 0 && !ground.gid(left, row)) --left;
    while (right < map.width && !ground.gid(right, row)) ++right;
    return {float(origin.x) + float(left + 1), float(origin.x) + float(right)};
}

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
        table.giveStatsOfLevel(b, level);
        b.Save();
    }
};

TEST_P(BossBotFight, TheBotFightsThroughThePlayersControls) {
    const Fight f = GetParam();
    warriorOfLevel(f.boss, f.level);
    for (auto& slot : Boss::instance) slot.reset();
    open("BGAME");
    BossBot& bot = *BossBot::addToFight(*engine.scene());
    // However hard the warrior knocks it back, the boss's body stays between its arena's walls.
    Boss& boss = *Boss::inSlot(f.boss);
    const WallFaces walls = wallFacesOf(f.boss, boss.walkHeight());
    const auto& body = *boss.getComponent<BoxCollider2D>();
    float worstPast = -1.0f;  // units the body stood past a wall, at its worst
    const int limit = 60 * 90;
    for (int i = 0;
         i < limit && !Player::instance->isDie && !BossFightReferee::instance->isFinisBoss; ++i) {
        frames(1);
        const float middle = boss.transform().transformPoint(body.offset).x;
        const float half = 0.5f * body.size.x * std::fabs(boss.transform().lossyScale().x);
        worstPast =
            std::max({worstPast, walls.left - (middle - half), middle + half - walls.right});
    }
    EXPECT_LE(worstPast, 0.01f) << "the boss left its arena, " << worstPast << " units past a wall";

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
