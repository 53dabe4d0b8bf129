// Every handler the game's screens and templates call ("Target:Class.Method") names a class
// and a handler the registry knows, so that no button of the content silently does nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/ObjectLoader.h"
#include "platform/Registry.h"

namespace eb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// "Class.Method" of every handler under a key "on..." (onClick, onValueChanged ...) in `j`.
void collectHandlers(const json& j, const std::string& where, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if (key.starts_with("on") && value.is_array()) {
                for (const json& h : value) {
                    if (h.is_string()) {
                        std::string s = h.get<std::string>();
                        // A template's slot, filled where it is placed, and a bound argument.
                        if (s.starts_with('{')) continue;
                        if (s.ends_with(')')) s = s.substr(0, s.find('(')) + "()";
                        out.push_back(where + " " + s.substr(s.rfind(':') + 1));
                    } else if (h.is_object() && h.value("method", json()).is_string()) {
                        out.push_back(where + " " + h["method"].get<std::string>());
                    }
                }
            }
            collectHandlers(value, where, out);
        }
    } else if (j.is_array()) {
        for (const json& e : j) collectHandlers(e, where, out);
    }
}

TEST(ContentHandlers, EveryHandlerTheContentCallsIsRegistered) {
    registerGameComponents();
    std::vector<std::string> handlers;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(contentRoot() / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            collectHandlers(json::parse(in),
                            fs::relative(entry.path(), contentRoot()).generic_string(), handlers);
        }
    }
    ASSERT_GT(handlers.size(), 100u) << "the screens' handlers were found";
    for (const std::string& h : handlers) {
        const std::string method = h.substr(h.find(' ') + 1);
        if (method == "GameObject.Show" || method == "GameObject.Hide") continue;
        const auto dot = method.find('.');
        const ClassInfo* info = registry().find(method.substr(0, dot));
        std::string fn = method.substr(dot + 1);
        if (fn.ends_with("()")) {
            fn.resize(fn.size() - 2);
            EXPECT_TRUE(info && info->argumentMethods.contains(fn)) << h << " (with an argument)";
        } else {
            EXPECT_TRUE(info && info->methods.contains(fn)) << h;
        }
    }
}

}  // namespace
}  // namespace eb
