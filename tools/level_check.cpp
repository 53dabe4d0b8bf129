// level_check: checks the level layouts and prints, per level, OK or its problems.
//   level_check                          every content/levels/levelNN.tmj
//   level_check content/levels/level03.tmj other/level07.tmj
//   level_check --scene content/scenes/LGAME.json   (where the finish screen's enemy counts and
//                                                    the on-screen joystick are)
//   level_check --level 3 draft.tmj      (a map whose name does not say its level)
//   level_check my_level.tmj             (a player's own level: any other name, or --custom)
//   level_check --moves                  (also prints the warrior's measured moves)
// The level number comes from the file name (level07.tmj is level 7) unless --level gives it.
// A map whose name says no level is checked as a player's own level: first against the bounds
// and object types of content/custom_levels.json and for paths that leave its folder, then by
// the same rules, reach proof included, with the start free to stand anywhere on ground.
// It also checks that the bot's route of each map (its "route" layer) can be followed with the
// warrior's moves past the traps, and that the pet can aim at every enemy template of
// content/templates.
// Exit status 1 when any level or enemy template has a problem.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/CustomMapCheck.h"
#include "content/LevelCheck.h"
#include "content/TiledMap.h"
#include "state/Progression.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> allLevels(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (eb::levelIndexOfFile(entry.path().filename().string()) >= 0)
            out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Checks a player's own level; false when it has a problem.
bool checkCustomFile(const fs::path& path, const eb::CustomMapRules& rules,
                     const std::optional<eb::ScreenArea>& joystick) {
    eb::LevelCheckOptions options;
    options.joystick = joystick;
    eb::CustomMapVerdict verdict = eb::checkCustomMap(path, rules, options);
    for (const std::string& p : verdict.problems) fmt::print("{}\n", p);
    if (verdict.ok()) fmt::print("{}: OK\n", path.filename().string());
    return verdict.ok();
}

// Checks one file of the game's levels; false when it has a problem.
bool checkFile(const fs::path& path, int level, const std::optional<std::vector<int>>& counts,
               const std::optional<eb::ScreenArea>& joystick) {
    const std::string name = path.filename().string();
    const int index = level > 0 ? level - 1 : eb::levelIndexOfFile(name);
    eb::TiledLoadResult loaded = eb::loadTiledMap(path);
    for (const std::string& e : loaded.errors) fmt::print("{}\n", e);
    if (!loaded.map) return false;
    eb::LevelCheckOptions options;
    if (counts && index < int(counts->size())) options.enemyCount = (*counts)[std::size_t(index)];
    options.joystick = joystick;
    eb::LevelReport report = eb::checkLevel(*loaded.map, index, options);
    for (const eb::LevelProblem& p : report.problems) fmt::print("{}\n", p.message);
    if (report.ok() && loaded.errors.empty()) fmt::print("{}: OK\n", name);
    return report.ok() && loaded.errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Checks the level layouts: start, keys, door, finish, enemies, fall-out zone, "
        "that the warrior can reach what it must, and that the bot's route can be followed."};
    std::vector<std::string> files;
    std::string scene = std::string(EB_CONTENT_DIR) + "/scenes/LGAME.json";
    app.add_option("files", files, "maps to check (default: every level of content/levels)");
    app.add_option("--scene", scene,
                   "scene file holding the finish screen's enemy counts and the joystick");
    int level = 0;
    app.add_option("--level", level,
                   fmt::format("level number (1 to {}) of every file given", eb::kLevelCount))
        ->check(CLI::Range(1, eb::kLevelCount));
    bool custom = false;
    app.add_flag("--custom", custom,
                 "check every file given as a player's own level, whatever its name");
    bool moves = false;
    app.add_flag("--moves", moves, "print the warrior's moves as measured with Box2D");
    CLI11_PARSE(app, argc, argv);

    if (moves) {
        const eb::WarriorMoves& m = eb::warriorMoves();
        fmt::print(
            "jump: rises {:.3f} units, peak after {} steps, back down after {} steps\n"
            "air jump: rises {:.3f}; wall jump: lifts {:.3f}; dash: {:.3f} units\n",
            m.jumpPeak, m.jumpPeakSteps, m.jumpAirSteps, m.doubleJumpPeak, m.wallJumpLift,
            m.dashReach);
    }

    std::vector<fs::path> paths(files.begin(), files.end());
    if (paths.empty()) paths = allLevels(fs::path(EB_CONTENT_DIR) / "levels");
    if (paths.empty()) {
        fmt::print("no level maps found\n");
        return 1;
    }
    std::string error;
    std::optional<std::vector<int>> counts = eb::readLevelEnemyCounts(scene, error);
    bool ok = true;
    if (!counts) {
        fmt::print("{}\n", error);
        ok = false;
    }
    for (const std::string& problem :
         eb::checkEnemyTemplates(fs::path(EB_CONTENT_DIR) / "templates")) {
        fmt::print("{}\n", problem);
        ok = false;
    }
    std::optional<eb::ScreenArea> joystick = eb::readScreenArea(scene, "Joystick", error);
    if (!joystick) {
        fmt::print("{}\n", error);
        ok = false;
    }
    std::optional<eb::CustomMapRules> rules =
        eb::readCustomMapRules(fs::path(EB_CONTENT_DIR) / "custom_levels.json", error);
    if (!rules) {
        fmt::print("{}\n", error);
        return 1;
    }
    for (const fs::path& p : paths) {
        const bool playersOwn =
            custom || (level == 0 && eb::levelIndexOfFile(p.filename().string()) < 0);
        ok = (playersOwn ? checkCustomFile(p, *rules, joystick)
                         : checkFile(p, level, counts, joystick)) &&
             ok;
    }
    return ok ? 0 : 1;
}
