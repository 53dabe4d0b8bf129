/*
 * Checks how the player's control settings are stored, read and changed. Two file tests write with
 * save() and read back with load() in a directory of their own, and a third plants broken text
 * there. The parsing tests skip the disk and hand JSON to fromJson(), which adds a line to the
 * caller's vector for a fault and still returns usable settings; defaults() is the measure of what
 * a fault must leave alone. bindSwapping() is tested on a plain map, apart from both.
 */
#include "platform/PlayerSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ControlScheme.h"
#include "support/TempDir.h"

namespace eb {
namespace {

TEST(PlayerSettings, SavedSettingsComeBackBesideTheSave) {
    test::TempDir dir;
    // Nothing is saved yet, so load() has to fall back to the default keys instead of failing.
    EXPECT_EQ(PlayerSettings::load(dir.path()).keys, PlayerSettings::defaults().keys);
    PlayerSettings s = PlayerSettings::defaults();
    s.fullscreen = true;
    s.keys["Fire"] = {"F", "Return"};
    s.pad["Fire"] = {"leftstick"};
    s.touch["Joystick"] = {Vec2{150, 170}, 1.5f, 0.6f};
    // Having no position is a state of its own: it must come back as an empty optional, not as {0,
    // 0}.
    s.touch["Jump"] = {std::nullopt, 0.8f, 1.0f};
    ASSERT_TRUE(s.save(dir.path()));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "controls.json"));

    PlayerSettings back = PlayerSettings::load(dir.path());
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.keys, s.keys);
    EXPECT_EQ(back.pad, s.pad);
    // The size is checked before the lookups below because operator[] would add a missing name and
    // so hide its loss.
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
    // Opened before the second save but read after it. A rewrite in place would show here as "G"
    // or as cut-short text, where the replaced file still gives "F".
    std::ifstream before(file);
    s.keys["Fire"] = {"G"};
    s.fullscreen = true;
    ASSERT_TRUE(s.save(dir.path()));

    // With exceptions switched off, bad text yields a discarded value, which the assertion can
    // report with its own message.
    const nlohmann::json old = nlohmann::json::parse(before, nullptr, false);
    ASSERT_FALSE(old.is_discarded()) << "the old file was written over in place";
    EXPECT_EQ(old["keys"]["Fire"], nlohmann::json::array({"F"}));
    EXPECT_TRUE(PlayerSettings::load(dir.path()).fullscreen);
    // One entry means controls.json alone; a temporary file left behind by save() would make it
    // two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PlayerSettings, EachFaultIsReportedAndTheRestKept) {
    struct Case {
        const char* json;
        const char* fault;  // part of the message
    };
    // Each document is valid JSON with one fault of content, and none gives Jump an acceptable key
    // list or touch entry. That is why the same expectations hold for the whole table: one error,
    // the default Jump keys and no touch entries.
    const Case cases[] = {
        {R"({"keys": {"Fly": ["F"]}})", "no control called \"Fly\""},
        {R"({"keys": {"Jump": "Space"}})", "keys.Jump"},
        {R"({"keys": []})", "\"keys\" must be"},
        {R"({"touch": {"Jump": {"scale": 9}}})", "scale must be 0.25 to 4"},
        {R"({"touch": {"Jump": {"opacity": -1}}})", "opacity must be 0 to 1"},
        {R"({"touch": {"Jump": {"position": [1]}}})", "position must be [x, y]"},
        {R"({"fullscreen": "yes"})", "\"fullscreen\""},
        {R"({"gamepad": {"Fire": ["trigger9"]}})", "gamepad.Fire: no button called \"trigger9\""},
        {R"({"gamepad": {"Fire": ["x"], "Dash": ["x"]}})", "\"x\" works another control"},
        {R"({"gamepad": {"Fly": ["x"]}})", "gamepad: no control called \"Fly\""},
        {R"([1, 2])", "JSON object"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto j = nlohmann::json::parse(c.json);
        PlayerSettings s = PlayerSettings::fromJson(j, errors);
        SCOPED_TRACE(c.json);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
        EXPECT_EQ(s.keys.at("Jump"), PlayerSettings::defaults().keys.at("Jump"));
        EXPECT_TRUE(s.touch.empty());
    }
    // A good entry beside a bad one still counts.
    std::vector<std::string> errors;
    auto j = nlohmann::json::parse(R"({"keys": {"Fly": ["F"], "Fire": ["F"]}})");
    PlayerSettings s = PlayerSettings::fromJson(j, errors);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(s.keys.at("Fire"), std::vector<std::string>{"F"});
}

// A binding taken from another control is swapped with the one it replaces, never lost.
TEST(PlayerSettings, ABindingTakenFromAnotherControlIsSwapped) {
    std::map<std::string, std::vector<std::string>> pad = {
        {"Jump", {"a"}}, {"Fire", {"x"}}, {"Dash", {"b"}}, {"Skill1", {}}};
    // Jump holds "a" and Fire holds "x". Giving "x" to Jump hands "a" to Fire, and Dash is not
    // involved.
    PlayerSettings::bindSwapping(pad, "Jump", "x");
    EXPECT_EQ(pad["Jump"], std::vector<std::string>{"x"});
    EXPECT_EQ(pad["Fire"], std::vector<std::string>{"a"}) << "Jump's old button";
    EXPECT_EQ(pad["Dash"], std::vector<std::string>{"b"});
    PlayerSettings::bindSwapping(pad, "Jump", "x");  // the same again changes nothing
    EXPECT_EQ(pad["Fire"], std::vector<std::string>{"a"});
    // A control with nothing to give takes the button alone.
    PlayerSettings::bindSwapping(pad, "Skill1", "b");
    // Skill1 had an empty list, so there is nothing to hand to Dash, which ends up empty instead
    // of sharing "b".
    EXPECT_EQ(pad["Skill1"], std::vector<std::string>{"b"});
    EXPECT_TRUE(pad["Dash"].empty());
}

// A key list keeps its first four known keys, each once; what is left out is told in one line
// for each kind of fault, however long the list.
TEST(PlayerSettings, EachControlKeepsItsFirstFourKnownKeysOnce) {
    const auto many = [](const std::string& name, std::size_t n) {
        return nlohmann::json(std::vector<std::string>(n, name));
    };
    // Space, W, J and K fill the four places. Nowhere is unknown, the second Space is a repeat,
    // and L and M come too late, which makes three kinds of fault and three lines.
    nlohmann::json mixed = {"Space", "W", "Nowhere", "Space", "J", "K", "L", "M"};
    // Starting from an array of one lets push_back add the second element, a name of 1,048,576
    // characters.
    nlohmann::json longName = many("Space", 1);
    longName.push_back(std::string(1 << 20, 'x'));
    struct Case {
        const char* what;
        nlohmann::json list;
        std::vector<std::string> kept;
        std::vector<const char*> faults;  // one line each, in this order
    } cases[] = {
        {"a hundred thousand repeats", many("Space", 100000), {"Space"}, {"listed more than once"}},
        {"unknown, repeated and too many",
         mixed,
         {"Space", "W", "J", "K"},
         {"no key called \"Nowhere\"", "\"Space\" is listed more than once", "the first 4"}},
        {"only unknown names", many("Nowhere", 3), {}, {"and 2 more unknown"}},
        {"a name a megabyte long", longName, {"Space"}, {"no key called \"xxx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        const PlayerSettings s =
            PlayerSettings::fromJson(nlohmann::json{{"keys", {{"Jump", c.list}}}}, errors);
        EXPECT_EQ(s.keys.at("Jump"), c.kept);
        // Must stop the case on a mismatch, since the loop below indexes the expected faults by
        // the position of the error.
        ASSERT_EQ(errors.size(), c.faults.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_NE(errors[i].find(c.faults[i]), std::string::npos) << errors[i];
            // For the megabyte name this bound also proves that the message quotes just the
            // beginning of it.
            EXPECT_LT(errors[i].size(), 120u) << "a line, not the file";
        }
    }
    // The game's own controls file is held to the same limits.
    std::vector<std::string> errors;
    nlohmann::json scheme = {{"controls", {"Jump"}}, {"keys", {{"Jump", many("W", 30000)}}}};
    // Space comes after 30,000 repeats of W and is still kept: repeats do not use up the four
    // places.
    scheme["keys"]["Jump"].push_back("Space");
    EXPECT_EQ(ControlScheme::fromJson(scheme, errors).keys.at("Jump"),
              (std::vector<std::string>{"W", "Space"}));
    EXPECT_EQ(errors.size(), 1u);
}

TEST(PlayerSettings, ABrokenFileGivesTheDefaults) {
    test::TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, so the text is written out and
    // the file closed before load() opens it.
    std::ofstream(dir.path() / "controls.json") << "{ not json";
    PlayerSettings s = PlayerSettings::load(dir.path());
    EXPECT_EQ(s.keys, PlayerSettings::defaults().keys);
    EXPECT_FALSE(s.fullscreen);
}

}  // namespace
}  // namespace eb
