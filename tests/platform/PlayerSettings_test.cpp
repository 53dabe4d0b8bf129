/*
 * Checks that player settings survive a round trip through controls.json, that a second save swaps
 * the file instead of writing into it, and that a fault in the JSON costs no more than the entry
 * it sits in. Tests that need the disk save and load inside their own TempDir, while the fault
 * cases go straight to fromJson, which hands back its messages in a list. The defaults serve as
 * the baseline: whatever the JSON leaves out or gets wrong should still match them.
 */
#include "platform/PlayerSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace eb {
namespace {

TEST(PlayerSettings, SavedSettingsComeBackBesideTheSave) {
    test::TempDir dir;
    // The directory is still empty here, so a missing file must yield the default keys.
    EXPECT_EQ(PlayerSettings::load(dir.path()).keys, PlayerSettings::defaults().keys);
    PlayerSettings s = PlayerSettings::defaults();
    s.fullscreen = true;
    s.keys["Fire"] = {"F", "Return"};
    s.touch["Joystick"] = {Vec2{150, 170}, 1.5f, 0.6f};
    // An entry without a position must come back without one, not as the point (0, 0).
    s.touch["Jump"] = {std::nullopt, 0.8f, 1.0f};
    ASSERT_TRUE(s.save(dir.path()));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "controls.json"));

    PlayerSettings back = PlayerSettings::load(dir.path());
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.keys, s.keys);
    // The size is checked first because operator[] below would insert an absent entry, and a lost
    // "Jump" would then pass as one with no position.
    ASSERT_EQ(back.touch.size(), 2u);
    EXPECT_EQ(back.touch["Joystick"].position, (Vec2{150, 170}));
    EXPECT_FLOAT_EQ(back.touch["Joystick"].scale, 1.5f);
    EXPECT_FLOAT_EQ(back.touch["Joystick"].opacity, 0.6f);
    EXPECT_FALSE(back.touch["Jump"].position.has_value());
}

// The file is replaced whole, never rewritten in place: a reader that opened the old file still
// reads all of it, and no moment exists at which the name holds a cut-short file.
TEST(PlayerSettings, SavingReplacesTheFileWholeAndLeavesNothingBeside) {
    test::TempDir dir;
    PlayerSettings s = PlayerSettings::defaults();
    s.keys["Fire"] = {"F"};
    ASSERT_TRUE(s.save(dir.path()));
    const auto file = dir.path() / PlayerSettings::kFileName;
    // Opened before the second save, so this stream stays on the first file even after the name
    // points to a new one.
    std::ifstream before(file);
    s.keys["Fire"] = {"G"};
    s.fullscreen = true;
    ASSERT_TRUE(s.save(dir.path()));

    // The false argument makes a parse failure return a discarded value instead of throwing, so
    // the next check can report it.
    const nlohmann::json old = nlohmann::json::parse(before, nullptr, false);
    ASSERT_FALSE(old.is_discarded()) << "the old file was written over in place";
    EXPECT_EQ(old["keys"]["Fire"], nlohmann::json::array({"F"}));
    EXPECT_TRUE(PlayerSettings::load(dir.path()).fullscreen);
    // Counts the directory entries: one means the save left no temporary file beside
    // controls.json.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PlayerSettings, EachFaultIsReportedAndTheRestKept) {
    struct Case {
        const char* json;
        const char* fault;  // part of the message
    };
    const Case cases[] = {
        {R"({"keys": {"Fly": ["F"]}})", "no control called \"Fly\""},
        {R"({"keys": {"Jump": "Space"}})", "keys.Jump"},
        {R"({"keys": []})", "\"keys\" must be"},
        {R"({"touch": {"Jump": {"scale": 9}}})", "scale must be 0.25 to 4"},
        {R"({"touch": {"Jump": {"opacity": -1}}})", "opacity must be 0 to 1"},
        {R"({"touch": {"Jump": {"position": [1]}}})", "position must be [x, y]"},
        {R"({"fullscreen": "yes"})", "\"fullscreen\""},
        {R"([1, 2])", "JSON object"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // This overload throws on malformed text, so each case must be valid JSON whose content is
        // wrong.
        auto j = nlohmann::json::parse(c.json);
        PlayerSettings s = PlayerSettings::fromJson(j, errors);
        SCOPED_TRACE(c.json);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
        EXPECT_EQ(s.keys.at("Jump"), PlayerSettings::defaults().keys.at("Jump"));
        // A touch entry with a bad field is dropped whole: a scale of 9 leaves no "Jump" entry at
        // all.
        EXPECT_TRUE(s.touch.empty());
    }
    // A good entry beside a bad one still counts.
    std::vector<std::string> errors;
    auto j = nlohmann::json::parse(R"({"keys": {"Fly": ["F"], "Fire": ["F"]}})");
    PlayerSettings s = PlayerSettings::fromJson(j, errors);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(s.keys.at("Fire"), std::vector<std::string>{"F"});
}

TEST(PlayerSettings, ABrokenFileGivesTheDefaults) {
    test::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(dir.path() / "controls.json") << "{ not json";
    PlayerSettings s = PlayerSettings::load(dir.path());
    EXPECT_EQ(s.keys, PlayerSettings::defaults().keys);
    EXPECT_FALSE(s.fullscreen);
}

}  // namespace
}  // namespace eb
