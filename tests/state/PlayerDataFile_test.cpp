/*
 * Packs a player's save and settings into one JSON text, unpacks it in another folder, and checks
 * that a bad text leaves that folder as it was. exportFrom reads a folder and returns the text,
 * whose "files" object holds the save in base64 beside a crc32; importInto takes the text back and
 * writes the files. Each import or export works on temporary folders that put fills and slurp
 * reads back. An empty result from exportFrom means failure, with the reason in the error string.
 */
#include "state/PlayerDataFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "state/Nrbf.h"
#include "state/SampleGameData.h"
#include "support/TempDir.h"

namespace eb {
namespace {

namespace fs = std::filesystem;
using Import = PlayerDataFile::Import;

// Reads in binary so that line endings and zero bytes come back unchanged; a missing file gives an
// empty string, so a comparison with expected contents still fails.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void put(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}
// Builds an encoded save that differs from another only by its gold, so a test can tell which save
// a file holds. The tests compare files with a fresh call, which relies on equal records encoding
// to equal bytes.
std::string saveBytes(int gold) {
    SaveRecord r = test::sampleRecord();
    r.SetIsGameStartedFirstTime(false);
    r.SetInGameGold(gold);
    const auto bytes = encodeGameData(r);
    return {bytes.begin(), bytes.end()};
}

TEST(PlayerDataFile, Base64BothWays) {
    // The inputs cover each padding length. The last holds a zero byte, hence the explicit length
    // 3: FF 00 80 splits into the six-bit values 63, 48, 2, 0, which give "/wCA".
    for (const auto& [plain, coded] : std::vector<std::pair<std::string, std::string>>{
             {"", ""},
             {"f", "Zg=="},
             {"fo", "Zm8="},
             {"foo", "Zm9v"},
             {std::string("\xFF\x00\x80", 3), "/wCA"}}) {
        EXPECT_EQ(toBase64(plain), coded);
        std::string back;
        EXPECT_TRUE(fromBase64(coded, back)) << coded;
        EXPECT_EQ(back, plain);
    }
    std::string ignored;
    // In order: a length that is not a multiple of four, a lone digit with three pads, a stray
    // pad, padding before more data, a space, a pad inside a group and a character outside the
    // alphabet.
    for (const char* bad : {"Zg=", "Z===", "Zm9v=", "Zg==Zg==", "Zm 9", "Zm=v", "ab$d"})
        EXPECT_FALSE(fromBase64(bad, ignored)) << bad;
}

// Export, then import on another device: every file arrives byte for byte, and the save it
// replaced there is kept.
TEST(PlayerDataFile, ExportThenImportCarriesEveryFileByteForByte) {
    test::TempDir here, there;
    put(here.path() / "GameData.dat", saveBytes(777));
    put(here.path() / "controls.json", R"({ "leftHanded": true })");
    std::string error;
    const std::string file = PlayerDataFile::exportFrom(here.path(), error);
    ASSERT_FALSE(file.empty()) << error;
    EXPECT_FALSE(nlohmann::json::parse(file)["files"].contains("options.json"))
        << "only the files that exist";

    // The target starts with a different save, 5 gold against 777, so the import has something to
    // replace and to keep as the .before-import copy.
    put(there.path() / "GameData.dat", saveBytes(5));
    std::string detail;
    ASSERT_EQ(PlayerDataFile::importInto(there.path(), file, detail), Import::done) << detail;
    EXPECT_EQ(slurp(there.path() / "GameData.dat"), slurp(here.path() / "GameData.dat"));
    EXPECT_EQ(slurp(there.path() / "controls.json"), slurp(here.path() / "controls.json"));
    EXPECT_EQ(slurp(there.path() / "GameData.dat.before-import"), saveBytes(5));
    EXPECT_FALSE(fs::exists(there.path() / "options.json"));
}

TEST(PlayerDataFile, NothingToExportWithoutAGoodSave) {
    test::TempDir dir;
    std::string error;
    EXPECT_EQ(PlayerDataFile::exportFrom(dir.path(), error), "");
    EXPECT_FALSE(error.empty());
    // A save that exists but cannot be decoded must stop the export just as a missing one does.
    put(dir.path() / "GameData.dat", "not a save");
    EXPECT_EQ(PlayerDataFile::exportFrom(dir.path(), error), "");
}

// A damaged or foreign file is refused as a whole: the save and the settings stay as they are
// and no copy is made.
TEST(PlayerDataFile, ADamagedOrForeignFileChangesNothing) {
    test::TempDir source;
    put(source.path() / "GameData.dat", saveBytes(777));
    std::string error;
    const nlohmann::json good =
        nlohmann::json::parse(PlayerDataFile::exportFrom(source.path(), error));
    const std::string save = good["files"]["GameData.dat"]["base64"];
    // The first 300 bytes still form valid base64, so this case gets past the text decoding and
    // must be caught by a check on the save itself.
    const std::string cut = toBase64(saveBytes(777).substr(0, 300));
    struct Case {
        const char* what;
        std::string text;
        Import expected;
    };
    // Copies the good export and sets one value by JSON pointer, adding the key if it is absent,
    // so each case built here is wrong in one place.
    auto with = [&](const char* pointer, nlohmann::json value) {
        nlohmann::json j = good;
        j[nlohmann::json::json_pointer(pointer)] = std::move(value);
        return j.dump();
    };
    nlohmann::json noSave = good;
    // Another file takes the save's place, so the refusal cannot come from an empty "files"
    // object.
    noSave["files"].erase("GameData.dat");
    noSave["files"]["controls.json"] = {{"text", "{}"}};
    // notOurs is expected when the text, its format or its version is not recognised, damaged when
    // the wrapper fits but a file in it does not. In a JSON pointer "~1" stands for "/", so
    // "/files/..~1evil" adds a file named "../evil".
    const Case cases[] = {
        {"not JSON", "GameData.dat", Import::notOurs},
        {"another program's JSON", R"({"format": "Other", "files": {}})", Import::notOurs},
        {"a format that is not text", with("/format", 7), Import::notOurs},
        {"a later version", with("/version", 2), Import::notOurs},
        {"a save that is not base64", with("/files/GameData.dat/base64", save + "!"),
         Import::damaged},
        {"a save cut short", with("/files/GameData.dat/base64", cut), Import::damaged},
        {"a save without its check", with("/files/GameData.dat/crc32", nullptr), Import::damaged},
        {"a file player data never has", with("/files/..~1evil", {{"text", "{}"}}),
         Import::damaged},
        {"controls that are not JSON", with("/files/controls.json", {{"text", "{"}}),
         Import::damaged},
        {"no save", noSave.dump(), Import::damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        put(dir.path() / "GameData.dat", saveBytes(5));
        put(dir.path() / "controls.json", "{}");
        std::string detail;
        EXPECT_EQ(PlayerDataFile::importInto(dir.path(), c.text, detail), c.expected);
        EXPECT_FALSE(detail.empty());
        EXPECT_EQ(slurp(dir.path() / "GameData.dat"), saveBytes(5));
        EXPECT_EQ(slurp(dir.path() / "controls.json"), "{}");
        EXPECT_FALSE(fs::exists(dir.path() / "GameData.dat.before-import"));
        // This is where "../evil" would land if the name were joined to the import folder.
        EXPECT_FALSE(fs::exists(dir.path().parent_path() / "evil"));
    }
}

}  // namespace
}  // namespace eb
