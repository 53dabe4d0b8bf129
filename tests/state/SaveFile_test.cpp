/*
 * Runs writeFileSafely, readWholeFile and moveAside on real files, each test in a scratch folder
 * of its own that is removed afterwards. The fixture's put and get use plain streams, so the
 * starting state and the result are set and checked independently of the functions under test.
 * Beyond the returned value, the tests look at the error text and at what is left in the folder.
 * Several tests walk a table of cases, where the order of preparing, calling and cleaning up
 * matters because the cases share one folder.
 */
#include "state/SaveFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace eb {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SaveFileTest : public ::testing::Test {
protected:
    // The process id and test name keep test processes running side by side out of each other's
    // folder. Process ids are reused, so a folder left by a killed run is cleared before the new
    // one is made.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("eb_savefile_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before put returns.
    static void put(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // A file that cannot be opened also gives an empty string, so an empty result alone does not
    // prove that the file exists.
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

    fs::path dir_;
};

TEST_F(SaveFileTest, WritesAndReplaces) {
    const fs::path file = dir_ / "GameData.dat";
    std::string error;
    ASSERT_TRUE(writeFileSafely(file, bytes("first"), error)) << error;
    ASSERT_TRUE(writeFileSafely(file, bytes("second, longer"), error)) << error;
    EXPECT_EQ(get(file), "second, longer");
    // Empty content is a valid save: the file is cut to zero bytes, not removed. Reading it must
    // then give a present but empty buffer, which is distinct from the empty optional that means
    // failure.
    ASSERT_TRUE(writeFileSafely(file, {}, error)) << error;
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_FALSE(fs::exists(dir_ / "GameData.dat.tmp"));
    const auto back = readWholeFile(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->empty());
}

TEST_F(SaveFileTest, FailedWriteKeepsTheOldFile) {
    const fs::path file = dir_ / "GameData.dat";
    // `prepare` runs just before the write, and `error` is only a fragment that the reported
    // message must contain.
    struct Case {
        const char* what;
        fs::path target;
        std::function<void()> prepare;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"the folder is missing", dir_ / "gone" / "GameData.dat", [] {},
         "cannot create the temporary file"},
        {"the target is a folder", dir_ / "Folder",
         [&] { fs::create_directories(dir_ / "Folder" / "x"); },
         "cannot rename the temporary file over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(file, "old save");
        c.prepare();
        std::string error;
        EXPECT_FALSE(writeFileSafely(c.target, bytes("new save"), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(get(file), "old save");
        // `+=` appends to the path without a separator, so Folder becomes Folder.tmp beside it,
        // not a file inside it.
        fs::path temp = c.target;
        temp += ".tmp";
        EXPECT_FALSE(fs::is_regular_file(temp));
        fs::remove_all(dir_ / "GameData.dat.tmp");
    }
    // The folder that was in the way keeps its contents; a failed rename must not clear its
    // target.
    EXPECT_TRUE(fs::is_directory(dir_ / "Folder" / "x"));
}

// A kill at the wrong moment, or someone else, may leave something in the temporary file's name;
// the save goes on beside it and leaves it as it was.
TEST_F(SaveFileTest, ALeftOverTemporaryThatIsNoPlainFileDoesNotBlockSaving) {
    const fs::path file = dir_ / "GameData.dat";
    const fs::path temp = dir_ / "GameData.dat.tmp";
    const fs::path elsewhere = dir_ / "elsewhere";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(temp / "inside"); },
         [&] { return fs::is_directory(temp / "inside"); }},
        {"a link",
         [&] {
             put(elsewhere, "not ours");
             fs::create_symlink(elsewhere, temp);
         },
         [&] { return fs::is_symlink(temp) && get(elsewhere) == "not ours"; }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0); },
         [&] { return fs::is_fifo(temp); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(file, "old save");
        c.make();
        // Saving twice shows that whatever name the first save used in place of the blocked one
        // does not stop the second.
        for (const char* next : {"new save", "newer save"}) {
            std::string error;
            EXPECT_TRUE(writeFileSafely(file, bytes(next), error)) << error;
            EXPECT_EQ(get(file), next);
        }
        EXPECT_TRUE(c.unchanged());
        std::size_t entries = 0;
        // Each comparison adds 0 or 1. The link case makes `elsewhere`, which stays for the pipe
        // case, so it is left out of the count: save, obstacle and `elsewhere` still count as 2.
        for (const auto& e : fs::directory_iterator(dir_)) entries += e.path() != elsewhere;
        EXPECT_EQ(entries, 2u) << "only the save and what was in the way";
        // Frees the name for the next case. On a link this removes the link itself, not the file
        // it points to.
        fs::remove_all(temp);
    }
}

TEST_F(SaveFileTest, ReadRefusesWhatIsNoSaveFile) {
    std::string error;
    put(dir_ / "small", "abc");
    EXPECT_EQ(readWholeFile(dir_ / "small", error), bytes("abc"));

    // Growing the file pads it with zero bytes up to exactly the limit, which is still accepted;
    // the `big` file below is one byte longer and is refused.
    fs::resize_file(dir_ / "small", kMaxSaveFileBytes);
    EXPECT_EQ(readWholeFile(dir_ / "small", error)->size(), kMaxSaveFileBytes);

    struct Case {
        fs::path file;
        std::string error;
        ReadFailure why;
    };
    put(dir_ / "big", "");
    fs::resize_file(dir_ / "big", kMaxSaveFileBytes + 1);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that opened it in the plain way would hang the test.
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0644), 0);
    // A link to itself exists but cannot be resolved, so it must count as Unusable and not as
    // Missing.
    fs::create_symlink(dir_ / "loop", dir_ / "loop");
    const Case cases[] = {{dir_ / "missing", "cannot open", ReadFailure::Missing},
                          {dir_, "is not a regular file", ReadFailure::Unusable},
                          {dir_ / "pipe", "is not a regular file", ReadFailure::Unusable},
                          {dir_ / "loop", "cannot open", ReadFailure::Unusable},
                          {dir_ / "big", "more than a save file can be", ReadFailure::TooLarge}};
    for (const Case& c : cases) {
        // The string is shared by all cases; without clearing it, the message of an earlier case
        // could satisfy the search below.
        error.clear();
        ReadFailure why{};
        EXPECT_FALSE(readWholeFile(c.file, error, &why)) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(why, c.why) << c.file;
    }
}

TEST_F(SaveFileTest, MoveAsideNumbersAndKeepsTheBytes) {
    const fs::path file = dir_ / "GameData.dat";
    const char* expected[] = {"GameData.dat.bad", "GameData.dat.bad.1", "GameData.dat.bad.2"};
    for (int i = 0; i < 3; ++i) {
        // The zero byte is added as a counted string because a literal would end at it. Together
        // with 0xff it shows that the content is moved as raw bytes, not as text.
        const std::string damaged = "damaged #" + std::to_string(i) + std::string(1, '\0') + "\xff";
        put(file, damaged);
        std::string error;
        const auto moved = moveAside(file, error);
        ASSERT_TRUE(moved) << error;
        EXPECT_EQ(*moved, dir_ / expected[i]);
        EXPECT_EQ(get(*moved), damaged);
        EXPECT_FALSE(fs::exists(file));
    }
    // Checked again after all three moves: the later ones took new numbers and did not overwrite
    // the first.
    EXPECT_EQ(get(dir_ / "GameData.dat.bad"), std::string("damaged #0") + '\0' + "\xff");

    std::string error;
    // The last round already moved the file away, so there is nothing left to move.
    EXPECT_FALSE(moveAside(file, error));
    EXPECT_NE(error.find("cannot move aside"), std::string::npos) << error;
}

}  // namespace
}  // namespace eb
