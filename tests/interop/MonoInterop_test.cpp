// Our save file against a real BinaryFormatter: GameDataPeer.cs declares the same GameData in C#,
// is compiled with mcs and run with mono, and each side reads what the other wrote.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../state/SampleGameData.h"
#include "state/Nrbf.h"

namespace eb {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// mcs names the assembly after its output file, and BinaryFormatter writes that name.
constexpr std::string_view kPeerLibrary =
    "peer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kNameModes[] = {"name", "null", "empty"};

std::string onPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / tool;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct ProcessResult {
    int status = -1;
    std::string output;
};

ProcessResult run(const std::string& command, const fs::path& log) {
    const int rc = std::system((command + " > " + shellQuoted(log.string()) + " 2>&1").c_str());
    std::ifstream in(log);
    ProcessResult r;
    r.output.assign(std::istreambuf_iterator<char>(in), {});
    r.status = rc != -1 && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

Bytes readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class MonoInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        mono_ = onPath("mono");
        const std::string mcs = onPath("mcs");
        if (mono_.empty() || mcs.empty()) {
            problem_ =
                "mono and mcs must be on PATH for the save-file interop tests; run "
                "scripts/setup.sh";
            return;
        }
        dir_ = fs::temp_directory_path() / ("eb_interop_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path source = fs::path(EB_TEST_DIR) / "interop" / "GameDataPeer.cs";
        const ProcessResult built =
            run(shellQuoted(mcs) + " -nologo -warn:0 -out:" +
                    shellQuoted((dir_ / "peer.exe").string()) + " " + shellQuoted(source.string()),
                dir_ / "mcs.log");
        if (built.status != 0) problem_ = "mcs could not compile the peer:\n" + built.output;
        // Local times must come through in a zone that is not UTC; mono also wants TZ set to
        // find its zone at all on machines without /etc/localtime.
        zone_ = fs::exists("/usr/share/zoneinfo/Europe/Berlin") ? "Europe/Berlin" : "UTC";
    }
    static void TearDownTestSuite() {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void SetUp() override {
        if (!problem_.empty()) FAIL() << problem_;
    }

    static ProcessResult peer(const std::string& mode, const fs::path& file,
                              const std::string& nameMode) {
        return run("TZ=" + zone_ + " " + shellQuoted(mono_) + " " +
                       shellQuoted((dir_ / "peer.exe").string()) + " " + mode + " " +
                       shellQuoted(file.string()) + " " + nameMode,
                   dir_ / "peer.log");
    }

    static inline std::string mono_;
    static inline std::string zone_;
    static inline std::string problem_;
    static inline fs::path dir_;
};

TEST_F(MonoInterop, MonoReadsOurFiles) {
    for (const char* nameMode : kNameModes) {
        const fs::path file = dir_ / (std::string("ours_") + nameMode + ".dat");
        const Bytes ours = encodeGameData(test::sampleRecord(nameMode));
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(ours.data()),
                   static_cast<std::streamsize>(ours.size()));
        const ProcessResult r = peer("check", file, nameMode);
        EXPECT_EQ(r.status, 0) << nameMode << ": " << r.output;
    }
}

TEST_F(MonoInterop, WeReadMonoFilesAndWriteTheSameBytes) {
    for (const char* nameMode : kNameModes) {
        SCOPED_TRACE(nameMode);
        const fs::path file = dir_ / (std::string("mono_") + nameMode + ".dat");
        const ProcessResult r = peer("write", file, nameMode);
        ASSERT_EQ(r.status, 0) << r.output;
        const Bytes mono = readBytes(file);
        std::string error;
        const auto read = decodeGameData(mono, &error);
        ASSERT_TRUE(read) << error;
        const SaveRecord want = test::sampleRecord(nameMode);
        EXPECT_TRUE(*read == want);
        // Local wall-clock ticks with the local kind, whatever the zone.
        EXPECT_EQ(read->GetGiftTime().toBinary(), want.GetGiftTime().toBinary());
        EXPECT_EQ(read->GetRewardTime().kind(), DateTime::Kind::Local);
        // Written by our encoder under the peer's library name, the stream is Mono's to the byte.
        EXPECT_EQ(encodeGameData(*read, kPeerLibrary), mono);
    }
}

}  // namespace
}  // namespace eb
