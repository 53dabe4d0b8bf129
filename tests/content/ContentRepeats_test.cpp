// A piece of content written out twice drifts: one copy gets a fix, the other keeps the fault.
// What appears in more than one place belongs in a template placed by reference, so this test
// fails when a JSON subtree of kMinLines or more (printed with an indent of 2, "name" fields
// left out, so a renamed copy still counts) appears twice anywhere under content/.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/ContentRoot.h"

namespace eb {
namespace {

constexpr int kMinLines = 50;

using nlohmann::json;

// The copies still waiting to become one piece, each by the first of its places (in path
// order) and how many places it has. The list only shrinks: a copy taken out must leave it,
// and no new one may join it. Every copy is one piece now.
const std::map<std::string, int> kKnownCopies = {};

json withoutNames(const json& v) {
    if (v.is_object()) {
        json out = json::object();
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "name") out[it.key()] = withoutNames(it.value());
        return out;
    }
    if (v.is_array()) {
        json out = json::array();
        for (const json& x : v) out.push_back(withoutNames(x));
        return out;
    }
    return v;
}

struct Subtree {
    std::string path;
    int lines;
};

// Lines of `canon` printed with an indent of 2: an empty or plain value takes one, a filled
// object or array its brackets and its members' lines. Every subtree of kMinLines or more
// goes into `groups` under its canonical text.
int collect(const json& original, const json& canon, const std::string& path,
            std::map<std::string, std::vector<Subtree>>& groups) {
    if (!canon.is_structured() || canon.empty()) return 1;
    int lines = 2;
    if (canon.is_object()) {
        for (auto it = canon.begin(); it != canon.end(); ++it)
            lines += collect(original.at(it.key()), it.value(), path + "/" + it.key(), groups);
    } else {
        for (std::size_t i = 0; i < canon.size(); ++i) {
            const json& item = original[i];
            std::string label =
                item.is_object() && item.contains("name") && item["name"].is_string()
                    ? item["name"].get<std::string>()
                    : std::to_string(i);
            lines += collect(item, canon[i], path + "/" + label, groups);
        }
    }
    if (lines >= kMinLines) groups[canon.dump()].push_back({path, lines});
    return lines;
}

// The largest copies: one that sits wholly inside a bigger copy already listed is that copy.
std::vector<std::vector<Subtree>> repeatsUnder(const std::filesystem::path& root) {
    std::map<std::string, std::vector<Subtree>> groups;
    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::recursive_directory_iterator(root))
        if (f.is_regular_file() && f.path().extension() == ".json") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        json data = json::parse(in, nullptr, false);
        if (data.is_discarded()) {
            ADD_FAILURE() << file << " is not JSON";
            continue;
        }
        collect(data, withoutNames(data), std::filesystem::relative(file, root).generic_string(),
                groups);
    }
    std::vector<std::vector<Subtree>> repeats;
    for (auto& [text, places] : groups)
        if (places.size() > 1) repeats.push_back(places);
    std::sort(repeats.begin(), repeats.end(), [](const auto& a, const auto& b) {
        return a[0].lines * a.size() > b[0].lines * b.size();
    });
    std::vector<std::vector<Subtree>> largest;
    for (auto& places : repeats) {
        bool inside = std::any_of(largest.begin(), largest.end(), [&](const auto& bigger) {
            return std::all_of(places.begin(), places.end(), [&](const Subtree& p) {
                return std::any_of(bigger.begin(), bigger.end(), [&](const Subtree& b) {
                    return p.path.rfind(b.path + "/", 0) == 0;
                });
            });
        });
        if (inside) continue;
        std::sort(places.begin(), places.end(),
                  [](const Subtree& a, const Subtree& b) { return a.path < b.path; });
        largest.push_back(places);
    }
    return largest;
}

TEST(ContentRepeats, FindsACopyWhateverItsNameAndOnlyTheLargest) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "eb-content-repeats-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    json rows = json::array();
    for (int i = 0; i < 30; ++i) rows.push_back({{"x", i}});
    json panel = {{"name", "Shop"}, {"rows", rows}};
    json renamed = panel;
    renamed["name"] = "Store";
    json shorter = {{"name", "Tiny"}, {"rows", json::array({1, 2})}};
    std::ofstream(dir / "scenes/A.json") << json{{"objects", {panel, shorter}}}.dump(1);
    std::ofstream(dir / "scenes/B.json") << json{{"objects", {renamed}}, {"more", 1}}.dump(1);
    std::ofstream(dir / "notes.txt") << "[]";

    auto repeats = repeatsUnder(dir);
    ASSERT_EQ(repeats.size(), 1u) << "the rows inside the panel do not count on their own";
    ASSERT_EQ(repeats[0].size(), 2u);
    EXPECT_EQ(repeats[0][0].path, "scenes/A.json/objects/Shop");
    EXPECT_EQ(repeats[0][1].path, "scenes/B.json/objects/Store");
    EXPECT_EQ(repeats[0][0].lines, 2 + 1 + 30 * 3 + 1) << "as printed with an indent of 2";
    std::filesystem::remove_all(dir);
}

TEST(ContentRepeats, NoSubtreeOfFiftyLinesAppearsTwiceBeyondTheKnownCopies) {
    std::map<std::string, int> found;
    for (const auto& places : repeatsUnder(contentRoot())) {
        found[places[0].path] = int(places.size());
        auto known = kKnownCopies.find(places[0].path);
        if (known != kKnownCopies.end() && int(places.size()) <= known->second) continue;
        std::string where;
        for (const Subtree& p : places) where += "\n    " + p.path;
        ADD_FAILURE() << places[0].lines << " lines appear " << places.size()
                      << " times; make them one template placed by reference:" << where;
    }
    for (const auto& [path, copies] : kKnownCopies) {
        auto now = found.find(path);
        EXPECT_TRUE(now != found.end() && now->second == copies)
            << path << " is no longer copied " << copies
            << " times: take it off the known copies (or lower its count)";
    }
}

}  // namespace
}  // namespace eb
