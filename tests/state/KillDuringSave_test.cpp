// A phone may kill the game at any instant, also in the middle of a save. A child process saves
// the save file and the control settings in a loop and is killed at random moments; each time,
// both files must hold one of the states written, whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "SampleGameData.h"
#include "platform/PlayerSettings.h"
#include "state/Nrbf.h"
#include "state/SaveFile.h"
#include "support/TempDir.h"

namespace eb {
namespace {

constexpr int kKills = 25;

// The n-th state the child writes: the gold and the joystick's place both count the saves.
SaveRecord recordNumber(int n) {
    SaveRecord d = test::sampleRecord();
    d.SetInGameGold(n);
    return d;
}
PlayerSettings settingsNumber(int n) {
    PlayerSettings s = PlayerSettings::defaults();
    s.touch["Joystick"].position = Vec2{float(n), 1.0f};
    return s;
}

[[noreturn]] void saveForEver(const std::filesystem::path& dir) {
    ::alarm(20);  // never outlives a test that went wrong
    for (int n = 1;; ++n) {
        std::string error;
        writeFileSafely(dir / "GameData.dat", encodeGameData(recordNumber(n)), error);
        settingsNumber(n).save(dir);
    }
}

TEST(KillDuringSave, EveryKillLeavesWholeFilesOfAStateThatWasWritten) {
    test::TempDir dir;
    std::mt19937 random(13);
    std::uniform_int_distribution<int> microseconds(200, 20000);
    std::string error;
    ASSERT_TRUE(
        writeFileSafely(dir.path() / "GameData.dat", encodeGameData(recordNumber(0)), error));
    ASSERT_TRUE(settingsNumber(0).save(dir.path()));

    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForEver(dir.path());
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

        const auto bytes = readWholeFile(dir.path() / "GameData.dat", error);
        ASSERT_TRUE(bytes) << error;
        const auto record = decodeGameData(*bytes, &error);
        ASSERT_TRUE(record) << "kill " << kill << ": " << error;
        // Each child starts again from 1, so a state is any one written so far.
        EXPECT_TRUE(*record == recordNumber(record->GetInGameGold())) << "kill " << kill;

        std::ifstream in(dir.path() / PlayerSettings::kFileName);
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "kill " << kill << ": controls.json is not whole";
        std::vector<std::string> problems;
        const PlayerSettings s = PlayerSettings::fromJson(json, problems);
        EXPECT_TRUE(problems.empty());
        ASSERT_TRUE(s.touch.count("Joystick") && s.touch.at("Joystick").position);
        EXPECT_EQ(s.keys, PlayerSettings::defaults().keys);
    }
}

}  // namespace
}  // namespace eb
