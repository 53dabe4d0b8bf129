#include <CLI/CLI.hpp>
#include <sstream>

#include "app/Game.h"

int main(int argc, char** argv) {
    eb::GameOptions o;
    CLI::App app{"Emberblade"};
    app.add_flag("--headless", o.headless, "run without a window, input from --script");
    std::string dataDir, script, trace, clock, screenshot, size;
    app.add_option("--data-dir", dataDir, "folder of the save file");
    app.add_option("--scene", o.scene, "first scene");
    app.add_option("--frames", o.frames, "frames of 1/60 s to run")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "random seed");
    app.add_option("--script", script, "file of timed input")->check(CLI::ExistingFile);
    app.add_flag("--print-state", o.printState, "print the save state as JSON at the end");
    app.add_option("--trace", trace, "comma-separated object names or tags to trace");
    app.add_option("--clock", clock, "local clock at start, YYYY-MM-DDTHH:MM:SS");
    app.add_option("--screenshot", screenshot, "headless: draw the last frame into this PNG file");
    app.add_option("--size", size, "screen or screenshot size WxH (1280x720)");
    int level = 0;
    app.add_option("--level", level, "open level N (1-24) in the --data-dir save and play it")
        ->check(CLI::Range(1, 24));
    int boss = 0;
    app.add_option("--boss", boss, "fight boss N (1-3) with the --data-dir save")
        ->check(CLI::Range(1, 3));
    app.add_flag("--bot", o.bot, "headless, with --level: the route bot plays the level");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);
        std::fprintf(stderr, "emberblade: %s\n", e.what());
        return 2;
    }
    if (!dataDir.empty()) o.dataDir = dataDir;
    if (level > 0) o.level = level;
    if (boss > 0) o.boss = boss;
    if (!script.empty()) o.script = script;
    if (!clock.empty()) o.clock = clock;
    if (!screenshot.empty()) o.screenshot = screenshot;
    if (!size.empty() && !eb::parseScreenSize(size, o.width, o.height)) {
        std::fprintf(stderr, "emberblade: --size wants WxH from 16x16 to 8192x8192, not %s\n",
                     size.c_str());
        return 2;
    }
    std::stringstream names(trace);
    for (std::string n; std::getline(names, n, ',');)
        if (!n.empty()) o.trace.push_back(n);
    return eb::runGame(o);
}
