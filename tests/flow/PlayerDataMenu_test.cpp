/*
 * Works the save data page of the settings as a player would, and checks export and import against
 * the message shown, the bytes of GameData.dat and the values in memory. Export and import use the
 * same file in the test's own folder, so a test can plant or remove that file before pressing
 * import.
 */
#include "flow/PlayerDataMenu.h"

#include <fstream>
#include <sstream>

#include "flow/SceneFixture.h"
#include "state/PlayerDataFile.h"

namespace eb {
namespace {

struct PlayerDataMenuTest : test::SceneFixture {
    static constexpr const char* kPage = "Canvas/SaveDataMenu";
    static constexpr const char* kMessage = "Canvas/SaveDataMenu/Window/SaveDataMessage";

    std::filesystem::path exported() { return dir.path() / PlayerDataFile::kSuggestedName; }
    // Reads in binary mode so that comparisons are exact; a save that does not exist gives an
    // empty string.
    std::string saveBytes() {
        std::ifstream in(dir.path() / "GameData.dat", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void openPage() {
        open("PUBLIC");
        press("Config");
        press("ConfigSaveData");
        ASSERT_TRUE(shown(kPage));
    }
};

// Exported on this device, the save comes back byte for byte over a later one, and the hub
// starts again from it.
TEST_F(PlayerDataMenuTest, ExportThenImportBringsTheSaveBack) {
    withSave([](SaveState& b) { b.inGameGold = 4321; });
    openPage();
    press("SaveDataExport");
    EXPECT_NE(text(kMessage).find(PlayerDataFile::kSuggestedName), std::string::npos)
        << text(kMessage);
    ASSERT_TRUE(std::filesystem::exists(exported()));
    // Taken before the gold changes: the 5 set below goes to both memory and disk, so the import
    // has to bring back both.
    const std::string before = saveBytes();

    base().inGameGold = 5;
    base().Save();
    press("SaveDataImport");
    EXPECT_EQ(text(kMessage), "Save imported");
    EXPECT_EQ(saveBytes(), before);
    // The file is checked at once, but memory only after the hub has reloaded, hence this wait
    // with 0.2 seconds to spare.
    seconds(PlayerDataMenu::kReloadSeconds + 0.2);
    EXPECT_FALSE(shown(kPage)) << "the hub started again";
    EXPECT_EQ(base().inGameGold, 4321);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / PlayerDataFile::kSaveCopyName));
}

TEST_F(PlayerDataMenuTest, ADamagedForeignOrMissingFileLeavesTheSaveAsItWas) {
    struct Case {
        const char* file;  // nullptr: no file at all
        const char* message;
    };
    const Case cases[] = {
        {R"({"format": "Emberblade player data", "version": 1,
             "files": {"GameData.dat": {"base64": "AAEAAAD/////", "crc32": "0"}}})",
         "That save file is damaged: nothing was changed"},
        {R"({"levels": [1, 2, 3]})", "That is not an Emberblade save file: nothing was changed"},
        {nullptr, "No save file was found: nothing was changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        withSave([](SaveState& b) { b.inGameGold = 999; });
        // Clears what the case before left behind; the nullptr case depends on it.
        std::filesystem::remove(exported());
        if (c.file) std::ofstream(exported()) << c.file;
        openPage();
        const std::string before = saveBytes();
        press("SaveDataImport");
        EXPECT_EQ(text(kMessage), c.message);
        // Waits as long as a successful import takes to reload, so an unwanted reload would have
        // closed the page by now.
        seconds(PlayerDataMenu::kReloadSeconds + 0.2);
        EXPECT_TRUE(shown(kPage)) << "no reload";
        EXPECT_EQ(saveBytes(), before);
        EXPECT_EQ(base().inGameGold, 999);
    }
}

TEST_F(PlayerDataMenuTest, TheBackKeyAndTheCloseButtonCloseThePage) {
    openPage();
    engine.ui().pressBack();
    frames(1);
    EXPECT_FALSE(shown(kPage));
    EXPECT_TRUE(shown("Canvas/ConfigMenu")) << "the settings stay under it";
    // This press needs the settings still open, so the back key must have closed the top page
    // alone.
    press("ConfigSaveData");
    press("SaveDataClose");
    EXPECT_FALSE(shown(kPage));
}

}  // namespace
}  // namespace eb
