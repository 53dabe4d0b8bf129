// Every component the content names exists: a component type in a scene or template that no
// class registers is only logged when the object is built, and the object then plays without
// it (a trap that never moves, a screen whose buttons do nothing). Map objects name a template
// or a component class.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "platform/ContentRoot.h"
#include "platform/Registry.h"

namespace eb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// "file: Type" of every component of every object in `j` (children and templates' parts
// included: any list under "components").
void collectComponentTypes(const json& j, const std::string& where,
                           std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if (key == "components" && value.is_array())
                for (const json& c : value)
                    if (c.is_object() && c.contains("type") && c["type"].is_string())
                        out.push_back(where + ": " + c["type"].get<std::string>());
            collectComponentTypes(value, where, out);
        }
    } else if (j.is_array()) {
        for (const json& e : j) collectComponentTypes(e, where, out);
    }
}

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

TEST(ContentComponents, EveryComponentTypeOfTheScenesAndTemplatesIsRegistered) {
    registerGameComponents();
    std::vector<std::string> types;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(contentRoot() / folder))
            if (entry.path().extension() == ".json")
                collectComponentTypes(readJson(entry.path()),
                                      fs::relative(entry.path(), contentRoot()).string(), types);
    ASSERT_GT(types.size(), 200u) << "the content's components were found";
    for (const std::string& t : types)
        EXPECT_NE(registry().find(t.substr(t.rfind(' ') + 1)), nullptr) << t;
}

TEST(ContentComponents, EveryMapObjectNamesATemplateOrAComponentClass) {
    registerGameComponents();
    int objects = 0;
    for (const char* folder : {"levels", "arenas"}) {
        for (const auto& entry : fs::directory_iterator(contentRoot() / folder)) {
            if (entry.path().extension() != ".tmj") continue;
            const json map = readJson(entry.path());
            for (const json& layer : map.value("layers", json::array())) {
                for (const json& o : layer.value("objects", json::array())) {
                    const std::string type = o.value("type", std::string());
                    if (type.empty() || layer.value("name", std::string()) == "route") continue;
                    ++objects;
                    const bool isTemplate =
                        fs::exists(contentRoot() / "templates" / (type + ".json"));
                    EXPECT_TRUE(isTemplate || registry().find(type))
                        << entry.path().filename().string() << ": " << type;
                }
            }
        }
    }
    EXPECT_GT(objects, 100);
}

}  // namespace
}  // namespace eb
