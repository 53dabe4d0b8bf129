// boss_balance: how often the boss bot beats each boss at a given warrior upgrade level.
//   boss_balance --boss 1 --level 5 --seeds 10      one line per fight, then the count
//   boss_balance --boss 2 --level 12 --seed-from 4 --seeds 3
// Each fight is a fresh save (the warrior upgraded to the level with the stats of its table,
// everything else as in a new game) fought headless by the boss bot, with random numbers
// seeded by the fight's seed, until the boss or the warrior dies or 120 s of fight have
// passed (a draw, counted as a loss). Prints one JSON object per fight and a summary line.

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <random>

#include "bosses/Boss.h"
#include "bosses/BossFightReferee.h"
#include "bot/BossBot.h"
#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "player/Player.h"
#include "state/SaveState.h"
#include "state/StatTables.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLongestFight = 120.0;  // seconds of game time

struct Result {
    bool won = false;
    double seconds = 0.0;
    float healthLeft = 0.0f;  // of the warrior's full health
};

Result fight(int boss, int level, std::uint64_t seed, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    eb::Engine engine;
    engine.services().persistentDataPath = folder;
    engine.services().clock.freeze();
    engine.services().random.seed(seed);
    eb::setupGameContent(engine);
    for (auto& slot : eb::Boss::instance) slot.reset();

    // The save of a warrior upgraded to `level`, read from the fight scene's stat table.
    engine.loadSceneNow("BGAME");
    engine.frame(kFrame);  // the stat tables are read before the scene's first frame
    eb::SaveState& b = *eb::SaveState::instance;
    const eb::WarriorStats& table = *eb::WarriorStats::instance;
    b.currentBossNumber = boss - 1;
    b.goGameStatus = eb::kGoBoss;
    b.playerUpLevel = level;
    table.giveStatsOfLevel(b, level);
    b.Save();
    for (auto& slot : eb::Boss::instance) slot.reset();

    engine.loadSceneNow("BGAME");
    eb::BossBot::addToFight(*engine.scene());
    Result r;
    const int frames = int(kLongestFight / kFrame);
    for (int i = 0; i < frames; ++i) {
        engine.frame(kFrame);
        eb::Player* p = eb::Player::instance.get();
        eb::BossFightReferee* referee = eb::BossFightReferee::instance.get();
        if (!p || !referee) break;
        r.seconds = referee->gameFinishTime;
        r.healthLeft = p->curHealth / std::max(1.0f, eb::SaveState::instance->playerHealth);
        if (referee->isFinisBoss) {
            r.won = true;
            break;
        }
        if (p->isDie) break;
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"boss_balance: the boss bot's wins by boss and warrior level"};
    int boss = 1, level = 1, seeds = 10;
    std::uint64_t seedFrom = 1;
    app.add_option("--boss", boss, "boss 1 to 3")->check(CLI::Range(1, 3));
    app.add_option("--level", level, "warrior upgrade level 1 to 20")->check(CLI::Range(1, 20));
    app.add_option("--seeds", seeds, "fights, one per seed")->check(CLI::Range(1, 1000));
    app.add_option("--seed-from", seedFrom, "first seed");
    CLI11_PARSE(app, argc, argv);
    spdlog::set_level(spdlog::level::err);

    const fs::path folder = fs::temp_directory_path() / fmt::format("boss_balance_{}_{}_{}", boss,
                                                                    level, std::random_device{}());
    int wins = 0;
    for (int i = 0; i < seeds; ++i) {
        const std::uint64_t seed = seedFrom + std::uint64_t(i);
        const Result r = fight(boss, level, seed, folder);
        wins += r.won ? 1 : 0;
        fmt::print(
            "{{\"boss\": {}, \"level\": {}, \"seed\": {}, \"won\": {}, \"seconds\": {:.1f}, "
            "\"healthLeft\": {:.2f}}}\n",
            boss, level, seed, r.won, r.seconds, r.healthLeft);
    }
    fmt::print("boss {} level {}: {} of {} won\n", boss, level, wins, seeds);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
