// Recorded runs played again by the game itself (the --replay command line): bot runs of a first
// level, a last level and a boss fight are recorded beside their save and replayed headless, with
// the same traces and the same final state; a record changed by one input, made on other content
// or damaged is caught.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/Game.h"
#include "state/RunRecord.h"
#include "support/TempDir.h"

namespace eb {
namespace {

using test::TempDir;

struct RunOutput {
    int status = -1;
    std::string out;  // traces and the final state
    std::string err;
};

RunOutput play(const GameOptions& options) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RunOutput r;
    r.status = runGame(options);
    r.out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

GameOptions traced(const std::filesystem::path& dataDir) {
    GameOptions o;
    o.headless = true;
    o.dataDir = dataDir;
    o.printState = true;
    o.trace = {"Player", "Spawn", "Boss", "BAttackObj"};
    return o;
}

// A bot run of a level (or a boss, with `boss`) over `frames` frames, recorded.
RunOutput recordBotRun(const std::filesystem::path& dataDir, int number, bool boss, long frames) {
    GameOptions o = traced(dataDir);
    (boss ? o.boss : o.level) = number;
    o.bot = true;
    o.frames = frames;
    return play(o);
}

RunOutput replay(const std::filesystem::path& dataDir, const std::filesystem::path& record) {
    GameOptions o = traced(dataDir);
    o.replay = record;
    o.verify = true;
    return play(o);
}

struct BotRun {
    const char* name;
    int number;
    bool boss;
    long frames;  // the suite's share; the long check plays every run to its end
};

class ReplayOfBotRun : public testing::TestWithParam<BotRun> {};

TEST_P(ReplayOfBotRun, PlaysTheSameFramesHitsAndEnd) {
    const BotRun& run = GetParam();
    TempDir played, watched;
    const RunOutput recorded = recordBotRun(played.path(), run.number, run.boss, run.frames);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const auto record = played.path() / "runs" / "last.run";
    ASSERT_TRUE(std::filesystem::exists(record));
    std::string error;
    auto loaded = RunRecord::load(record, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->frames.size(), std::size_t(run.frames));
    EXPECT_EQ(loaded->number, run.number);
    EXPECT_EQ(loaded->kind, run.boss ? RunKind::Boss : RunKind::Level);
    // A few kilobytes a minute besides the save it started from.
    const double minutes = double(run.frames) / 3600.0;
    const auto size =
        std::filesystem::file_size(record) - (loaded->save ? loaded->save->size() : 0);
    EXPECT_LT(double(size), 8000.0 * std::max(minutes, 0.25)) << size << " bytes";

    const RunOutput again = replay(watched.path(), record);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("as recorded"), std::string::npos) << again.err;
    ASSERT_FALSE(recorded.out.empty());
    // Every traced step and the final state, byte for byte.
    EXPECT_TRUE(again.out == recorded.out) << "traces or final state differ";
    // The replay ran on a copy: the folder it ran in got no save and no record.
    EXPECT_FALSE(std::filesystem::exists(watched.path() / "GameData.dat"));
    EXPECT_FALSE(std::filesystem::exists(watched.path() / "runs"));
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayOfBotRun,
                         testing::Values(BotRun{"Level1", 1, false, 1500},
                                         BotRun{"Level24", 24, false, 900},
                                         BotRun{"Boss1", 1, true, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first run of level 1 recorded once for the tests that change it.
class ChangedRecord : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(recordBotRun(played.path(), 1, false, 600).status, 0);
        std::string error;
        auto r = RunRecord::load(played.path() / "runs" / "last.run", error);
        ASSERT_TRUE(r) << error;
        record = std::move(*r);
        save = bytesOf(played.path() / "GameData.dat");
    }
    std::filesystem::path write(const RunRecord& r) {
        const auto file = played.path() / "changed.run";
        std::string error;
        EXPECT_TRUE(r.writeTo(file, error)) << error;
        return file;
    }
    TempDir played;
    RunRecord record;
    std::string save;
};

TEST_F(ChangedRecord, OneChangedInputEndsOtherwiseAndVerifySaysSo) {
    // The first time the bot steers, it steers the other way.
    bool changed = false;
    for (TapeFrame& f : record.frames)
        for (TapeEvent& e : f.events)
            if (!changed && e.kind == TapeEvent::Kind::Axis && e.name == "Horizontal" &&
                e.value != 0.0f) {
                e.value = -e.value;
                changed = true;
            }
    ASSERT_TRUE(changed);
    const RunOutput r = replay(played.path(), write(record));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("NOT as recorded"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("left its record at frame"), std::string::npos) << r.err;
}

TEST_F(ChangedRecord, RecordsOfOtherContentVersionsOrPlatformsAreRefused) {
    struct Case {
        const char* what;
        std::string RunRecord::*stamp;
        const char* says;
    } cases[] = {{"content", &RunRecord::contentChecksum, "other game content"},
                 {"version", &RunRecord::gameVersion, "version"},
                 {"platform", &RunRecord::platform, "was played on"}};
    for (const Case& c : cases) {
        RunRecord other = record;
        other.*c.stamp = "something else";
        const RunOutput r = replay(played.path(), write(other));
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.what << ": it was replayed";
    }
    EXPECT_EQ(bytesOf(played.path() / "GameData.dat"), save);
}

TEST_F(ChangedRecord, ADamagedRecordIsRefusedAndTheSaveUntouched) {
    const auto file = write(record);
    std::string bytes = bytesOf(file);
    for (std::size_t at : {bytes.size() / 2, std::size_t(3), bytes.size() - 1}) {
        std::string damaged = bytes;
        damaged[at] = char(damaged[at] ^ 0x20);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        const RunOutput r = replay(played.path(), file);
        EXPECT_EQ(r.status, 2) << "byte " << at;
        EXPECT_NE(r.err.find("cannot replay"), std::string::npos) << r.err;
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 3);
    EXPECT_EQ(replay(played.path(), file).status, 2);
    EXPECT_EQ(bytesOf(played.path() / "GameData.dat"), save);
}

TEST(RaceGhostInARun, TheGhostNeitherHitsNorIsHit) {
    // Long enough for the bot to finish level 1 (about 29 s), so that there is a best run.
    constexpr long kFrames = 60 * 35;
    TempDir first, racing;
    const RunOutput alone = recordBotRun(first.path(), 1, false, kFrames);
    ASSERT_EQ(alone.status, 0) << alone.err;
    const auto best = first.path() / "runs" / "best-level-01.run";
    ASSERT_TRUE(std::filesystem::exists(best)) << "the bot did not finish level 1";
    std::filesystem::create_directories(racing.path() / "runs");
    std::filesystem::copy_file(best, racing.path() / "runs" / "best-level-01.run");
    std::ofstream(racing.path() / "runs" / "ghosts.json") << R"({"race": [1]})";
    // The same run with its ghost alongside: every step of every fighter as without it.
    const RunOutput raced = recordBotRun(racing.path(), 1, false, kFrames);
    ASSERT_EQ(raced.status, 0) << raced.err;
    EXPECT_NE(raced.err.find("racing the best run of level 1"), std::string::npos) << raced.err;
    // (The saves' dates differ: each new game takes the clock's time.)
    auto steps = [](const std::string& out) {
        return out.substr(0, out.rfind('\n', out.size() - 2));
    };
    EXPECT_TRUE(steps(raced.out) == steps(alone.out)) << "the ghost changed the run";
}

}  // namespace
}  // namespace eb
