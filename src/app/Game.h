#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

// What the command line asked for.
struct GameOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::string scene;  // empty: the opening screen
    long frames = -1;   // -1: as long as the script runs (1 without a script)
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> script;
    bool printState = false;
    std::vector<std::string> trace;    // object names or tags
    std::optional<std::string> clock;  // "YYYY-MM-DDTHH:MM:SS", local
    // Headless: after the last frame, draw it with the software renderer into this PNG file.
    std::optional<std::filesystem::path> screenshot;
    int width = 1280;  // screen (or screenshot) size, pixels
    int height = 720;
    // Try out a level (1 to 24): opens it in the save of `dataDir` and starts its level scene.
    std::optional<int> level;
    // Try out a boss fight (1 to 3): makes it the save's boss and starts the boss-fight scene.
    std::optional<int> boss;
    // The language of the texts ("de"); an unknown code is one log line and English. None: the
    // player's choice or the device's language in a window, English headless.
    std::optional<std::string> language;
    bool bot = false;  // headless, with `level`: the route bot plays it (levels with a route)
    // Plays a recorded run again (a file of runs/ beside a save, or one a player sent), on a copy
    // of its save in memory; with `verify`, the exit status says whether it ended as recorded.
    std::optional<std::filesystem::path> replay;
    bool verify = false;
};

// Reads "WxH" (such as "1280x720"); false when it is not two sizes from 16 to 8192.
bool parseScreenSize(const std::string& text, int& width, int& height);

// A whole number written in decimal digits alone (no sign, no spaces), at most `max`; none when
// the text is anything else or the number is larger.
std::optional<std::uint64_t> parseWholeNumber(std::string_view text, std::uint64_t max);

// A local date and time "YYYY-MM-DDTHH:MM:SS" that names a real moment from the year
// kEarliestClockYear to kLatestClockYear (the dates the game's clock and saves hold); none when
// it is anything else.
inline constexpr int kEarliestClockYear = 1900;
inline constexpr int kLatestClockYear = 2199;
std::optional<std::chrono::system_clock::time_point> parseLocalTime(const std::string& text);

class Engine;

// The app going to the background (a phone's home button, a closed lid): a level or boss fight
// in play opens its pause menu, as the pause button does, and the save is written.
void pauseForBackground(Engine& engine);

// Runs the game as asked; returns the process exit status (2 for bad input).
int runGame(const GameOptions& options);

}  // namespace eb
