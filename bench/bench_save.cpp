// What one save and one load cost: (a) the save state's Save() (copy into the record, encode,
// replace the file safely), (b) the
// same file steps written by hand with raw POSIX calls, as the floor (a) is measured against, and
// (c) reading the file and decoding it. The folder is EB_BENCH_DIR, or the system's temporary
// folder; put it on the disk that holds the game's data for figures that mean something.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "state/Nrbf.h"
#include "state/SaveFile.h"
#include "state/SaveState.h"

namespace {

namespace fs = std::filesystem;

eb::SaveRecord record() {
    eb::SaveRecord d;
    d.SetPlayerUpLevel(12);
    d.SetPlayerDamage(640.5f);
    d.SetPlayerHealth(5400.0f);
    d.SetInGameGold(48210);
    d.SetGameName(std::string("Warrior"));
    eb::SaveRecord::LevelStars stars{};
    stars.fill(3);
    d.SetGStar(stars);
    d.SetGiftTime(eb::DateTime::localFromCivil(2026, 3, 14, 15, 9, 26, 5358979));
    d.SetRewardTime(d.GetGiftTime());
    return d;
}

fs::path benchFolder(const std::string& name) {
    const char* base = std::getenv("EB_BENCH_DIR");
    fs::path dir = (base != nullptr ? fs::path(base) : fs::temp_directory_path()) /
                   ("eb_bench_" + name + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

void BM_SaveEncodeAndReplace(benchmark::State& state) {
    const fs::path dir = benchFolder("save");
    eb::Engine engine;
    engine.services().persistentDataPath = dir;
    engine.scenes().add("Bench",
                        [](eb::Scene& s) { s.createObject("Base").addComponent<eb::SaveState>(); });
    engine.loadSceneNow("Bench");
    eb::SaveState& base = *eb::SaveState::instance;
    base.inGameGold = 48210;
    base.gameName = "Warrior";
    base.gStar.fill(3);
    for (auto _ : state) base.Save();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveEncodeAndReplace)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_HandWrittenTempFlushRename(benchmark::State& state) {
    const fs::path dir = benchFolder("raw");
    const std::string file = (dir / "GameData.dat").string();
    const std::string temp = file + ".tmp";
    const auto bytes = eb::encodeGameData(record());
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 &&
                  ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ok = ok && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
        const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && folder >= 0 && ::fsync(folder) == 0;
        ::close(folder);
        if (!ok) state.SkipWithError("raw write failed");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_HandWrittenTempFlushRename)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadReadAndDecode(benchmark::State& state) {
    const fs::path dir = benchFolder("load");
    const fs::path file = dir / "GameData.dat";
    std::string error;
    if (!eb::writeFileSafely(file, eb::encodeGameData(record()), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        const auto bytes = eb::readWholeFile(file, error);
        auto d = bytes ? eb::decodeGameData(*bytes, &error) : std::nullopt;
        if (!d) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(d);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadReadAndDecode)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
