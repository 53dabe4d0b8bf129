#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/InputTape.h"
#include "platform/Services.h"

namespace eb {

// Which run a record holds.
enum class RunKind {
    Level,  // number: 1 to kLevelCount
    Boss    // number: 1 to kBossCount
};

// Where the warrior was at one moment of a run, as a ghost of it is drawn.
struct GhostSample {
    float x = 0.0f;  // world units
    float y = 0.0f;
    bool facingLeft = false;
    std::string state;  // the animation state playing

    bool operator==(const GhostSample&) const = default;
};

// One level or boss run as it was played: what it started from (the save, the random numbers,
// the clocks, the screen, the controls as they were held), every frame's length and input, and
// how it ended. Replaying it on a copy of its start reproduces it exactly, frame for frame, on
// the same game, content and platform; the stamps say which those were.
//
// On disk (RunRecord::encode), compact and checked: a first line naming the format, then four
// parts each with its length (a JSON header, the save's bytes, the frames, the checkpoints, the
// warrior's way), then
// a CRC-32 of everything before it. A run of a minute takes a few kilobytes besides the save.
struct RunRecord {
    static constexpr const char* kMagic = "Emberblade run record\n";
    static constexpr int kFormatVersion = 1;
    static constexpr std::size_t kMostBytes = 64u << 20;  // larger files are not read
    // A checkpoint of the run's state every this many frames, so that a replay that leaves
    // its record says where.
    static constexpr std::uint64_t kCheckpointFrames = 60;

    // Stamps: where it was played.
    std::string platform;
    std::string gameVersion;
    std::string contentChecksum;

    RunKind kind = RunKind::Level;
    int number = 1;
    // Played with an assist (game speed, invincibility, shorter cooldowns...): kept apart from
    // unassisted runs, never replacing an unassisted best.
    bool assisted = false;

    // The start.
    std::string scene;  // the scene the run plays in
    Engine::GameClock clock;
    Random::State random;
    std::int64_t localClockTicks = 0;  // the local clock, 100-ns ticks since 1970 (UTC)
    int screenWidth = 1280;
    int screenHeight = 720;
    int device = 0;  // Input::Device in use
    std::map<std::string, bool, std::less<>> held;
    std::map<std::string, float, std::less<>> axes;
    bool networkReachable = true;
    std::optional<std::vector<std::uint8_t>> save;  // none: the run began a new game
    std::string controls;                           // controls.json as it was (may be empty)

    // The run.
    std::vector<TapeFrame> frames;

    // The end.
    bool finished = false;          // the warrior reached the finish, or the boss was beaten
    double seconds = 0.0;           // the run's time when finished (game time, as the boss timer)
    std::uint64_t finishFrame = 0;  // the frame (from 1) in which it finished
    std::uint32_t endDigest = 0;    // the state at the end, in one number (RunDigest)
    std::vector<std::uint32_t> checkpoints;  // the state every kCheckpointFrames frames

    // The warrior's way, for racing a ghost: a sample every kPathStep of the run's time, from 0,
    // and the run's time at each key picked up.
    static constexpr double kPathStep = 0.1;  // seconds
    std::vector<GhostSample> path;
    std::vector<double> keySeconds;

    std::vector<std::uint8_t> encode() const;
    // The record, or none with `error` saying why: not a record, damaged (its CRC-32 does not
    // match, or a part does not read), or of a format this game does not know.
    static std::optional<RunRecord> decode(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<RunRecord> load(const std::filesystem::path& file, std::string& error);
    // Written through the safe-write path; false with `error` said.
    bool writeTo(const std::filesystem::path& file, std::string& error) const;

    // Why this game cannot replay the record (another platform, game version or content), or
    // none when it can. Such a record is never replayed: it would not play as it was played.
    std::optional<std::string> whyNotReplayable() const;
    // "level 5", "boss 2"
    std::string title() const;
};

// The stamps of this build: "linux-x86_64", "web" ...; the game's version; a checksum of every
// file under the content folder (worked out once).
std::string runPlatform();
std::string runGameVersion();
const std::string& runContentChecksum();

// The folder of run records beside the save, and the files in it: the last run played, and the
// best finished run of each level and boss.
std::filesystem::path runRecordsFolder();
std::filesystem::path lastRunPath();
std::filesystem::path bestRunPath(RunKind kind, int number);

// The best finished run kept of a level or boss: its time and whether it was assisted; none when
// there is none (or its file does not read, which the log says).
struct BestRun {
    double seconds = 0.0;
    bool assisted = false;
};
std::optional<BestRun> readBestRun(RunKind kind, int number);
// A run's time as the screens show it: "0:53.2", "1:23.4", "12:00.0" (tenths, never rounded up).
std::string runTimeText(double seconds);

// The levels whose best run the player races as a ghost (chosen on the level map, one by one),
// kept in runs/ghosts.json.
bool ghostChosen(int level);
void chooseGhost(int level, bool race);

// A finished run `candidate` takes the place of the best run `best` (none when there is none):
// an unassisted run beats any assisted one and a faster run of its own kind; an assisted run
// never replaces an unassisted best. An equal time keeps the older.
bool replacesBest(bool candidateAssisted, double candidateSeconds, bool bestAssisted,
                  std::optional<double> bestSeconds);

}  // namespace eb
