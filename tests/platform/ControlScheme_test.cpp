/*
 * Checks how ControlScheme turns JSON into controls, axes, key and gamepad bindings, menu bindings
 * and button labels. The shipped file must read without a fault, while a small good scheme is
 * broken in one place at a time to show that a fault costs no more than its own entry. fromJson
 * takes parsed JSON and adds its complaints to a list the caller passes in; load takes a path and
 * gives an empty scheme when the file cannot be used.
 */
#include "platform/ControlScheme.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ContentRoot.h"
#include "support/TempDir.h"

namespace eb {
namespace {

using nlohmann::json;

TEST(ControlScheme, TheShippedControlsReadWithoutFaults) {
    std::ifstream in(contentRoot() / ControlScheme::kFileName);
    ASSERT_TRUE(in);
    std::vector<std::string> errors;
    const ControlScheme s = ControlScheme::fromJson(json::parse(in), errors);
    // The text after << is evaluated only on failure, when the list has a front to read.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const char* control : {"Jump", "Fire", "Dash", "Pause"}) {
        EXPECT_TRUE(s.has(control)) << control;
        EXPECT_FALSE(s.keys.at(control).empty()) << control;
    }
    ASSERT_TRUE(s.axisSteeredBy("Left"));
    EXPECT_EQ(s.axisSteeredBy("Left")->name, "Horizontal");
    EXPECT_EQ(s.axisSteeredBy("Up")->name, "Vertical");
    EXPECT_EQ(s.padSticks.at("leftx"), "Horizontal");
    // The menus' own keys and buttons, and the pad's printed names for the prompts.
    EXPECT_EQ(s.menu.keys.at("MenuConfirm").front(), "Return");
    EXPECT_EQ(s.menu.padButtons.at("a"), "MenuConfirm");
    EXPECT_EQ(s.menu.padSticks.at("lefty").positive, "MenuUp");
    // Maps a control to its pad buttons. PotHp is missing here, so its "LT" below has to come from
    // the scheme itself, while Fire, missing too, ends up as "-". The two buttons of Pause are
    // joined in list order.
    const std::map<std::string, std::vector<std::string>> pad = {{"Jump", {"a"}},
                                                                 {"Pause", {"back", "start"}}};
    EXPECT_EQ(s.padButtonNames("Jump", pad, "playstation", 2), "Cross");
    EXPECT_EQ(s.padButtonNames("Pause", pad, "xbox", 2), "View / Menu");
    EXPECT_EQ(s.padButtonNames("PotHp", pad, "no such pad", 2), "LT") << "the default layout's";
    EXPECT_EQ(s.padButtonNames("Fire", pad, "xbox", 2), "-");
}

// Each broken entry is reported by name and left out; the rest of the file still counts.
TEST(ControlScheme, EachBrokenEntryIsNamedAndLeftOut) {
    // Has no menu, rumble or label sections, so the cases below that aim there add them.
    const json good = R"({
        "controls": ["Left", "Right", "Jump"],
        "axes": {"Horizontal": {"negative": "Left", "positive": "Right"}},
        "keys": {"Jump": ["Space"]},
        "gamepad": {"buttons": {"a": "Jump"}, "sticks": {"leftx": "Horizontal"},
                    "triggers": {"lefttrigger": "Jump"}}
    })"_json;
    struct Case {
        const char* pointer;  // where the broken value goes
        json value;
        const char* message;
    };
    // Index 3 is one past the three controls, so those values are appended. Sideways fails because
    // Left already belongs to Horizontal, Vertical because Up and Down are not listed controls.
    const Case cases[] = {
        {"/controls/3", 7, "7 is not a control name"},
        {"/controls/3", "Jump", "\"Jump\" is listed twice"},
        {"/axes/Vertical", {{"negative", "Up"}, {"positive", "Down"}}, "axes.Vertical"},
        {"/axes/Sideways", {{"negative", "Left"}, {"positive", "Jump"}}, "one axis only"},
        {"/keys/Fly", json::array({"F"}), "no control called \"Fly\""},
        {"/keys/Right", "D", "keys.Right: must be a list"},
        {"/gamepad/buttons/b", "Dash", "buttons.b: no control called \"Dash\""},
        {"/gamepad/sticks/lefty", "Vertical", "sticks.lefty: no axis called \"Vertical\""},
        {"/gamepad/triggers", json::array(), "\"triggers\" must be an object"},
        {"/menu/keys/Jump", json::array({"Return"}), "\"Jump\" is a game control"},
        {"/menu/gamepad/buttons/a", "Jump", "buttons.a: no menu control called \"Jump\""},
        {"/menu/gamepad/sticks/leftx", {{"negative", "MenuLeft"}}, "sticks.leftx: must name"},
        {"/rumble/hit", {{"strength", 2}, {"seconds", 0.2}}, "rumble.hit: needs a strength"},
        {"/gamepadLabels/xbox/a", "", "xbox.a: no label called \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh copy for each case, so that faults do not add up.
        json j = good;
        // Indexing by a JSON pointer creates missing parents: /menu/keys/Jump makes "menu" and
        // "keys" on the way.
        j[json::json_pointer(c.pointer)] = c.value;
        std::vector<std::string> errors;
        const ControlScheme s = ControlScheme::fromJson(j, errors);
        // Exactly one, so a fault must not set off follow-up errors; it also guards errors[0]
        // below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        // Holds for the two /controls/3 cases as well: the fourth value, 7 or the second "Jump",
        // is dropped.
        EXPECT_EQ(s.controls.size(), 3u);
        EXPECT_TRUE(s.axis("Horizontal"));
        EXPECT_EQ(s.keys.at("Jump"), std::vector<std::string>{"Space"});
        EXPECT_EQ(s.padButtons.at("a"), "Jump");
    }
}

TEST(ControlScheme, AMissingOrBrokenFileGivesNoControls) {
    test::TempDir dir;
    // The unnamed stream closes at the end of its statement, so the text is on disk before load
    // opens the file.
    std::ofstream(dir.path() / "broken.json") << "{\"controls\": [\"Jump\"";
    // Valid JSON, but a list at the top where an object belongs.
    std::ofstream(dir.path() / "list.json") << "[\"Jump\"]";
    for (const char* name : {"missing.json", "broken.json", "list.json"}) {
        const ControlScheme s = ControlScheme::load(dir.path() / name);
        EXPECT_TRUE(s.controls.empty()) << name;
        EXPECT_TRUE(s.keys.empty()) << name;
    }
}

}  // namespace
}  // namespace eb
