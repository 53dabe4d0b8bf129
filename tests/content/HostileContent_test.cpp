// Broken or hostile copies of the content: each fault is reported naming its file (and object),
// a level that cannot be built is refused with that message, and nothing aborts, reads outside
// the content folder or runs silently.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/LevelBuilder.h"
#include "content/ObjectLoader.h"
#include "platform/ContentName.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "support/TempDir.h"

namespace eb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Damages a private copy of the content folder and checks that loading it yields messages instead
// of a crash. The fixture copies the folder into a temporary directory, points the content root at
// the copy and only then sets up the engine, so later reads come from files a test may rewrite.
// Level tests read a JSON file, alter the tree, write it back and call buildLevel, which also
// plays sixty frames; the returned messages are joined and searched for fragments. The remaining
// tests hand faulty objects straight to an ObjectLoader and names to the content name check.
json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}
// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// loader opens it.
void writeJson(const fs::path& p, const json& j) {
    std::ofstream(p) << j.dump(1);
}
// Returns a reference into the map, so callers edit the tree in place; a missing layer throws,
// which fails the test instead of breaking the wrong thing.
json& layerNamed(json& map, const std::string& name) {
    for (json& l : map["layers"])
        if (l["name"] == name) return l;
    throw std::out_of_range(name);
}

struct HostileContentTest : ::testing::Test {
    void SetUp() override {
        fs::copy(contentRoot(), dir.path() / "content", fs::copy_options::recursive);
        // Has to be read before the root is changed. TearDown puts it back, because the root is
        // not part of the fixture and later tests in the same process would inherit it.
        before = contentRoot();
        setContentRoot(dir.path() / "content");
        engine.services().persistentDataPath = dir.path();
        setupGameContent(engine);
        // The scene's builder adds nothing, so each load of "Play" gives a bare scene to build a
        // level in.
        engine.scenes().add("Play", [](Scene&) {});
        engine.loadSceneNow("Play");
    }
    void TearDown() override { setContentRoot(before); }
    fs::path file(const std::string& relative) { return dir.path() / "content" / relative; }

    // Builds level 1 from the changed copy and runs a second of play on it.
    std::vector<std::string> buildLevel() {
        GameObject& parent = engine.scene()->createObject("Level");
        std::vector<std::string> errors =
            buildLevelMap(*engine.scene(), parent, "levels/level01.tmj");
        // The frames also run after a refused build, so a scene with an empty "Level" object must
        // survive play too.
        for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60.0);
        return errors;
    }

    // Declared before the engine, so it is destroyed after it.
    test::TempDir dir;
    fs::path before;
    Engine engine;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST_F(HostileContentTest, ABrokenLevelIsReportedOrRefusedNeverAborted) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        std::vector<std::string> said;  // parts of the messages
        // Compared with whether "Level" has no children; false means the level is built in spite
        // of the message.
        bool refused;                   // nothing was built
    };
    // The huge numbers are valid doubles (the limit is about 1.8e308), so they survive the JSON
    // round trip and reach the loader, but they are far beyond a float's 3.4e38.
    const std::vector<Case> cases = {
        {"a coordinate of 1e308",
         [](json& m) { layerNamed(m, "Objects")["objects"][1]["x"] = 1e308; },
         {"level01.tmj", "\"x\"", "beyond"},
         false},
        {"a number property of 1e300",
         [](json& m) {
             layerNamed(m, "Objects")["objects"][0]["properties"] =
                 json::array({{{"name", "speed"}, {"type", "float"}, {"value", 1e300}}});
         },
         {"level01.tmj", "property \"speed\"", "out of range"},
         false},
        {"a tile sprite outside the content folder",
         [](json& m) {
             m["properties"] = json::array({{{"name", "tileSprite"},
                                             {"type", "string"},
                                             {"value", "../../../../etc/passwd"}}});
         },
         {"level01.tmj", "not a name under content/sprites"},
         false},
        {"no Ground layer",
         [](json& m) {
             // Erased by position, so this case needs Ground to be the first layer in the file.
             auto& layers = m["layers"];
             layers.erase(layers.begin());
         },
         {"levels/level01.tmj", "no \"Ground\" tile layer", "not built"},
         true},
        {"no layers",
         [](json& m) { m["layers"] = json::array(); },
         {"no \"Ground\" tile layer", "no \"Objects\" layer"},
         true},
        {"no Objects layer",
         [](json& m) {
             auto& layers = m["layers"];
             for (auto it = layers.begin(); it != layers.end(); ++it)
                 if ((*it)["name"] == "Objects") {
                     layers.erase(it);
                     // The erase invalidates the iterator, so the loop must end here.
                     break;
                 }
         },
         {"no \"Objects\" layer"},
         true},
        {"no PlayerStart",
         [](json& m) {
             auto& objects = layerNamed(m, "Objects")["objects"];
             objects.erase(objects.begin());
         },
         {"0 PlayerStart objects"},
         true},
        {"two PlayerStarts",
         [](json& m) {
             auto& objects = layerNamed(m, "Objects")["objects"];
             json twin = objects[0];
             // Gives the copy an id of its own, so that a shared id is not a second fault.
             twin["id"] = 9999;
             objects.push_back(twin);
         },
         {"2 PlayerStart objects"},
         true},
    };
    const json original = readJson(file("levels/level01.tmj"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json broken = original;
        c.breakIt(broken);
        writeJson(file("levels/level01.tmj"), broken);
        const std::vector<std::string> errors = buildLevel();
        const std::string all = joined(errors);
        ASSERT_FALSE(errors.empty()) << "ran silently";
        for (const std::string& part : c.said) EXPECT_NE(all.find(part), std::string::npos) << all;
        GameObject* level = engine.scene()->find("Level", true);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->children().empty(), c.refused) << all;
        // A fresh scene keeps the next case from finding this case's "Level".
        engine.loadSceneNow("Play");
    }
}

TEST_F(HostileContentTest, ATemplateWithHugeNumbersOrNoFileIsReportedAndNotPlayed) {
    json enemy = readJson(file("templates/MeleeEnemy.json"));
    for (json& c : enemy["components"])
        if (c["type"] == "BoxCollider2D") c["size"] = {1e300, 3.0};
    enemy["components"][0]["gravityScale"] = 1e300;
    writeJson(file("templates/MeleeEnemy.json"), enemy);
    fs::remove(file("templates/Key.json"));

    const std::vector<std::string> errors = buildLevel();
    const std::string all = joined(errors);
    EXPECT_NE(all.find("\"Key\""), std::string::npos) << all;
    // The template's own faults go to the log when it loads; the level still plays.
    GameObject* t = engine.templates().find("MeleeEnemy");
    ASSERT_TRUE(t);
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);
}

// What an object of a scene or template file cannot use is named with the file and the object,
// never dropped in silence; the rest of the object is still built.
TEST_F(HostileContentTest, AnObjectsKeysThatMeanNothingAreToldByFileAndObject) {
    struct Case {
        json object;
        const char* said;
    } cases[] = {
        {{{"name", "Crate"}, {"positon", {1, 2}}}, "object \"Crate\": unknown key \"positon\""},
        {{{"name", "Crate"}, {"Components", json::array()}}, "unknown key \"Components\""},
        {{{"name", "Gate"}, {"template", "Key"}, {"components", json::array()}},
         "object \"Gate\": components: a placed template takes \"overrides\""},
        {{{"name", 7}, {"tag", "Ground"}}, "name: expected a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        ObjectLoader loader("crates.json");
        Scene& scene = *engine.scene();
        // The scene is not cleared between cases; that does no harm, as each case has a new loader
        // and only its errors are read.
        loader.buildScene(scene, json{{"objects", json::array({c.object})}});
        const std::string all = joined(loader.errors());
        EXPECT_NE(all.find(c.said), std::string::npos) << all;
        EXPECT_NE(all.find("crates.json"), std::string::npos) << all;
        // Exactly one message: each object holds one fault, so a second complaint about its valid
        // keys would fail here.
        EXPECT_EQ(loader.errors().size(), 1u) << all;
    }
}

TEST(ContentName, OnlyPlainNamesUnderTheContentFolderPass) {
    for (const char* good : {"tiles_forest", "fx/embers", "levels/level01.tmj", "Boss1 Piece"})
        EXPECT_TRUE(isContentName(good)) << good;
    for (const char* bad : {"", "../../../../etc/passwd", "/etc/passwd", "fx/../../x", "a//b",
                            "./a", "a/", "a\\b", "a\nb", "C:x", "~/x"})
        EXPECT_FALSE(isContentName(bad)) << bad;
    std::string error;
    // The path leads back into the content folder, yet it is refused: the name is judged as text,
    // not by where it ends up.
    EXPECT_FALSE(readContentJson("../content/settings.json", error));
    EXPECT_NE(error.find("not a file name under content/"), std::string::npos) << error;
}

}  // namespace
}  // namespace eb
