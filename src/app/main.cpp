/*
 * Reads the command line into a GameOptions and hands it to runGame, whose result becomes the exit
 * status. The parser itself checks that files exist and that level and boss numbers are in range;
 * the remaining values arrive as text and are checked afterwards. A bad value prints one line to
 * the error stream and ends with status 2 before the game starts.
 */
#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "app/Script.h"
#include "state/Progression.h"

int main(int argc, char** argv) {
    eb::GameOptions o;
    CLI::App app{"Emberblade"};
    app.add_flag("--headless", o.headless, "run without a window, input from --script");
    // Optional, so that an option given with an empty value can be told from one left out: the
    // first is an error for the folder and the scene, the second keeps the default.
    std::optional<std::string> dataDir, scene, frames, seed;
    std::string script, trace, clock, screenshot, size, language;
    app.add_option("--data-dir", dataDir, "folder of the save file");
    app.add_option("--scene", scene, "first scene");
    app.add_option("--frames", frames, "frames of 1/60 s to run");
    app.add_option("--seed", seed, "random seed");
    app.add_option("--script", script, "file of timed input")->check(CLI::ExistingFile);
    app.add_flag("--print-state", o.printState, "print the save state as JSON at the end");
    app.add_option("--trace", trace, "comma-separated object names or tags to trace");
    app.add_option("--clock", clock, "local clock at start, YYYY-MM-DDTHH:MM:SS");
    app.add_option("--screenshot", screenshot, "headless: draw the last frame into this PNG file");
    app.add_option("--size", size, "screen or screenshot size WxH (1280x720)");
    app.add_option("--language", language,
                   "the language of the game's texts: en, de, es, fr or pt-BR (a window follows "
                   "the player's choice or the device; headless runs are in English)");
    // 0 stands for "not given"; the range check starts at 1, so the player cannot enter it.
    int level = 0;
    app.add_option("--level", level,
                   "open level N (1-" + std::to_string(eb::kLevelCount) +
                       ") in the --data-dir save and play it")
        ->check(CLI::Range(1, eb::kLevelCount));
    int boss = 0;
    app.add_option(
           "--boss", boss,
           "fight boss N (1-" + std::to_string(eb::kBossCount) + ") with the --data-dir save")
        ->check(CLI::Range(1, eb::kBossCount));
    app.add_flag(
        "--bot", o.bot,
        "headless, with --level: the route bot plays the level; with --boss: the boss bot fights");
    std::string replay;
    app.add_option("--replay", replay, "play a recorded run (a .run file) again")
        ->check(CLI::ExistingFile);
    app.add_flag("--verify", o.verify,
                 "with --replay: exit 0 only when the replay ends exactly as recorded");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError, but with exit code 0; app.exit prints
        // the text. Real faults get status 2 in place of the parser's own codes.
        if (e.get_exit_code() == 0) return app.exit(e);
        std::fprintf(stderr, "emberblade: %s\n", e.what());
        return 2;
    }
    auto bad = [](const std::string& line) {
        std::fprintf(stderr, "emberblade: %s\n", line.c_str());
        return 2;
    };
    // Checked here rather than by the parser, so that nothing wraps, saturates or is cut.
    if (dataDir) {
        if (dataDir->empty()) return bad("--data-dir wants a folder, not an empty name");
        o.dataDir = *dataDir;
    }
    if (scene) {
        if (scene->empty()) return bad("--scene wants a scene name, not an empty one");
        o.scene = *scene;
    }
    if (frames) {
        // The upper limit also makes the cast to long below fit where long has 32 bits:
        // 1,000,000,000 is under 2,147,483,647.
        const auto n = eb::parseWholeNumber(*frames, std::uint64_t(eb::kMaxRunFrames));
        if (!n)
            return bad("--frames wants a whole number from 0 to " +
                       std::to_string(eb::kMaxRunFrames) + ", not " + *frames);
        o.frames = long(*n);
    }
    if (seed) {
        const auto n = eb::parseWholeNumber(*seed, UINT64_MAX);
        if (!n) return bad("--seed wants a whole number from 0 to 2^64-1, not " + *seed);
        o.seed = *n;
    }
    if (level > 0) o.level = level;
    if (boss > 0) o.boss = boss;
    if (!script.empty()) o.script = script;
    if (!replay.empty()) o.replay = replay;
    if (!clock.empty()) o.clock = clock;
    if (!language.empty()) o.language = language;
    if (!screenshot.empty()) o.screenshot = screenshot;
    // Without --size the width and height keep the defaults of GameOptions.
    if (!size.empty() && !eb::parseScreenSize(size, o.width, o.height)) {
        std::fprintf(stderr, "emberblade: --size wants WxH from 16x16 to 8192x8192, not %s\n",
                     size.c_str());
        return 2;
    }
    std::stringstream names(trace);
    // Empty pieces are dropped but spaces are kept: "A,,B" gives two names, while "A, B" gives "A"
    // and " B".
    for (std::string n; std::getline(names, n, ',');)
        if (!n.empty()) o.trace.push_back(n);
    return eb::runGame(o);
}
