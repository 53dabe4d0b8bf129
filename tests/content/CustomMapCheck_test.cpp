/*
 * Writes player maps into temporary folders, runs checkCustomMap over them, and pins which are
 * refused, with what message, and which are accepted. Most maps start as a fixture read into JSON,
 * which playersMap adjusts and a case may then edit, so the file on disk exists only while its
 * test runs. The limits and allowed types come from the shipped custom_levels.json, so expected
 * messages that quote a limit depend on that file. The last tests cover the path rule and the
 * reader of the rules file directly.
 */
#include "content/CustomMapCheck.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ContentRoot.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

namespace eb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kCheckMaps = fs::path(EB_TEST_DIR) / "content/maps/check";

// A failed read is recorded as a test failure here, and default rules are returned so that the
// caller can still run to its end.
CustomMapRules shippedRules() {
    std::string error;
    std::optional<CustomMapRules> rules =
        readCustomMapRules(contentRoot() / "custom_levels.json", error);
    EXPECT_TRUE(rules) << error;
    return rules.value_or(CustomMapRules{});
}

// Without text to parse this gives JSON null instead of throwing, so a lost fixture shows up
// later, when object() or objectLayer() finds nothing.
json readMap(const fs::path& file) {
    return json::parse(readTextFile(file).value_or("null"));
}

// A player's copy of one of the checker's maps, its tile set image beside it as a player's
// folder would hold it, changed by `edit`.
json playersMap(const char* fixture, const std::function<void(json&)>& edit = {}) {
    json m = readMap(kCheckMaps / fixture);
    // Set before the edit runs, so that a case can still put its own image path or a whole other
    // tile set in this place.
    m["tilesets"][0]["image"] = "tiles.png";
    if (edit) edit(m);
    return m;
}

// Returns a reference into `m`, so the caller's change lands in the map itself. A missing id
// throws, as an edit that silently did nothing would leave a sound map under test. The contains()
// check matters because operator[] on a non-const layer would add an empty "objects" key.
json& object(json& m, int id) {
    for (json& layer : m["layers"])
        if (layer.contains("objects"))
            for (json& o : layer["objects"])
                if (o["id"] == id) return o;
    throw std::runtime_error("no object " + std::to_string(id));
}

json& objectLayer(json& m) {
    for (json& layer : m["layers"])
        if (layer["type"] == "objectgroup") return layer;
    throw std::runtime_error("no object layer");
}

std::string allProblems(const CustomMapVerdict& v) {
    std::string out;
    for (const auto& p : v.problems) out += p + "\n";
    return out;
}

// The text is a function so that each map is built only when its turn comes, and the very large
// one is not held through the other cases.
struct BrokenMap {
    const char* what;
    std::function<std::string()> text;  // the file's contents
    const char* fragment;               // part of a message about it
};

TEST(CustomMapCheck, RefusesEachBrokenOrHostileMapWithItsReason) {
    auto map = [](const char* fixture, std::function<void(json&)> edit = {}) {
        // Captured by copy, because the returned function runs in the loop below, long after this
        // call's arguments are gone.
        return [=] { return playersMap(fixture, edit).dump(); };
    };
    const std::vector<BrokenMap> cases = {
        {"no start", map("sound.tmj", [](json& m) { object(m, 1)["type"] = ""; }),
         "has no start point"},
        {"unreachable finish", map("unreachable_door.tmj"),
         "\"FinishDoor\" (FinishDoor) at tile (68, 8): at (68.00, 4.00) cannot be reached from the "
         "start"},
        {"a key behind the far wall", map("sound.tmj", [](json& m) { object(m, 4)["x"] = 1270; }),
         "\"Key3\" (Key)"},
        {"a patrol across a gap", map("patrol_off.tmj"), "is off its ground"},
        {"an unknown object type",
         map("sound.tmj", [](json& m) { object(m, 5)["type"] = "Dragon"; }),
         "object 5 \"Guard\" (Dragon) at tile (12, 9): is not an object type a level can place"},
        {"a tile set image outside the folder",
         map("sound.tmj",
             [](json& m) { m["tilesets"][0]["image"] = "../../home/someone/secret.png"; }),
         "the tile set image \"../../home/someone/secret.png\" lies outside the map's folder"},
        {"a tile set named by an absolute path",
         map("sound.tmj",
             [](json& m) {
                 m["tilesets"][0] = {{"firstgid", 1}, {"source", "/etc/terrain.tsx"}};
             }),
         "the tile set \"/etc/terrain.tsx\" lies outside the map's folder"},
        {"a missing tile set",
         map("sound.tmj",
             [](json& m) {
                 // A relative name that stays in the folder passes the path rule, but no such file
                 // is written there, so the complaint is about absence.
                 m["tilesets"][0] = {{"firstgid", 1}, {"source", "terrain.tsx"}};
             }),
         "the tile set \"terrain.tsx\" is missing beside the map"},
        {"an object template outside the folder",
         map("sound.tmj", [](json& m) { object(m, 2)["template"] = "../../../key.tx"; }),
         "object 2's template \"../../../key.tx\" lies outside the map's folder"},
        {"absurd sizes",
         map("sound.tmj",
             [](json& m) {
                 // Only the stated size grows; the tile data stays short. The product, 10^12, does
                 // not fit in 32 bits.
                 m["width"] = 1'000'000;
                 m["height"] = 1'000'000;
             }),
         "1000000 x 1000000 tiles"},
        {"wider than a level may be", map("sound.tmj", [](json& m) { m["width"] = 401; }),
         "is 401 x 12 tiles; a level is at most 400 x 64"},
        {"a hundred thousand objects",
         map("sound.tmj",
             [](json& m) {
                 json& objects = objectLayer(m)["objects"];
                 // At roughly 38 bytes an object this makes about 3.8 million bytes, so the file
                 // size limit is what the message names, not the object count.
                 for (int i = 0; i < 100'000; ++i)
                     objects.push_back({{"id", 100 + i}, {"point", true}, {"x", 0}, {"y", 0}});
             }),
         "more than the 1048576 a level may take"},
        {"too many objects for a level",
         map("sound.tmj",
             [](json& m) {
                 json& objects = objectLayer(m)["objects"];
                 // Some 55,000 bytes, well under the size limit, so the count is reached. The
                 // expected 1508 is these 1500 plus the fixture's own eight; adding an object to
                 // sound.tmj changes it.
                 for (int i = 0; i < 1500; ++i)
                     objects.push_back({{"id", 100 + i}, {"point", true}, {"x", 0}, {"y", 0}});
             }),
         "places 1508 objects; a level may place at most 1500"},
        {"not a map at all", [] { return std::string("{\"layers\": [1, 2"); }, "not valid JSON"},
    };
    const CustomMapRules rules = shippedRules();
    for (const BrokenMap& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path file = dir.path() / "my level.tmj";
        std::ofstream(file) << c.text();
        const CustomMapVerdict v = checkCustomMap(file, rules);
        EXPECT_FALSE(v.ok());
        // One matching message is enough, since a single edit can cause several complaints. It
        // must also start with the map's file name.
        bool found = false;
        for (const std::string& p : v.problems)
            found = found || (p.starts_with("my level.tmj: ") && p.find(c.fragment) != p.npos);
        EXPECT_TRUE(found) << "expected \"" << c.fragment << "\" in\n" << allProblems(v);
    }
}

TEST(CustomMapCheck, OffersASoundMapWhateverItsNameAndWhereverItsStart) {
    test::TempDir dir;
    // The checker's sound map starts where level 1 does; a player's start may be anywhere.
    json m = playersMap("sound.tmj", [](json& map) { object(map, 1)["x"] = 80; });
    std::ofstream(dir.path() / "castle.tmj") << m.dump();
    // An empty file will do: the image has to be there, but this test needs no picture in it. Each
    // temporary stream closes at the end of its statement, so both files are complete before the
    // check reads them.
    std::ofstream(dir.path() / "tiles.png") << "";
    const CustomMapVerdict v = checkCustomMap(dir.path() / "castle.tmj", shippedRules());
    EXPECT_TRUE(v.ok()) << allProblems(v);
    ASSERT_TRUE(v.map);
    EXPECT_EQ(v.map->objectsOfType("Key").size(), 3u);
}

TEST(CustomMapCheck, EveryObjectTypeTheGamesLevelsPlaceIsOneAPlayerMayPlace) {
    const CustomMapRules rules = shippedRules();
    for (const auto& entry : fs::directory_iterator(contentRoot() / "levels")) {
        if (entry.path().extension() != ".tmj") continue;
        TiledLoadResult loaded = loadTiledMap(entry.path());
        ASSERT_TRUE(loaded.map) << entry.path();
        // Route layers and objects without a type are skipped. Any other type used in a level must
        // be in the rules' list, so a new one has to be added there too.
        for (const TiledObjectLayer& l : loaded.map->objectLayers)
            for (const TiledObject& o : l.objects)
                if (!l.isRoute() && !o.type.empty()) {
                    EXPECT_TRUE(rules.allowsType(o.type))
                        << entry.path().filename() << " places " << o.type;
                }
    }
}

TEST(CustomMapCheck, APathStaysInsideTheMapsFolderOnlyWhenItNeverLeavesIt) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "art");
    fs::create_directories(dir.path().parent_path() / "elsewhere");
    std::error_code ec;
    // The error code overload keeps a system that refuses symbolic links from throwing; the last
    // case below then expects a different answer.
    fs::create_directory_symlink(dir.path().parent_path() / "elsewhere", dir.path() / "link", ec);
    struct Case {
        const char* path;
        bool inside;
    };
    // None of these files exist, so the answer rests on the path alone. "art/../../tiles.tsx"
    // enters one folder and climbs two, ending outside. "link/tiles.tsx" looks harmless as text
    // but leads to "elsewhere" once the link is followed; if the link could not be made, it is
    // just a name inside the folder.
    const std::vector<Case> cases = {
        {"tiles.tsx", true},
        {"art/tiles.tsx", true},
        {"./art/../tiles.tsx", true},
        {"", true},
        {"../tiles.tsx", false},
        {"art/../../tiles.tsx", false},
        {"/etc/passwd", false},
        {"..\\tiles.tsx", false},
        {"link/tiles.tsx", ec ? true : false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(staysInsideFolder(dir.path(), c.path), c.inside) << c.path;
}

TEST(CustomMapCheck, RulesFileFaultsAreNamed) {
    test::TempDir dir;
    // The second and third texts each have one fault, with every other number at 1, so the message
    // can only be about that fault.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "not a JSON object"},
        {R"({"maxFileBytes": -1, "maxWidth": 1, "maxHeight": 1, "maxObjects": 1,
             "objectTypes": ["Key"]})",
         "positive whole numbers"},
        {R"({"maxFileBytes": 1, "maxWidth": 1, "maxHeight": 1, "maxObjects": 1,
             "objectTypes": []})",
         "\"objectTypes\" wants a list"},
    };
    for (const auto& [text, fragment] : cases) {
        std::ofstream(dir.path() / "rules.json") << text;
        std::string error;
        EXPECT_FALSE(readCustomMapRules(dir.path() / "rules.json", error));
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eb
