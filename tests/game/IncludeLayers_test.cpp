// The folders of src/ include one another one way only: a folder may include its own layer's
// neighbours or the layers below it, never above, and no two folders may include each other
// round a loop. This test reads the #include lines of the tree, so a new include that breaks
// the order fails here, naming the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first; folders on one layer may include each other as long as no loop forms.
// 0 the engine, 1 the save state, 2 the names and hooks every subsystem shares, 3 what the
// scenes hold, 4 the loaders of content/, 5 the programs.
const std::map<std::string, int> kLayerOf = {
    {"platform", 0}, {"state", 1}, {"game", 2}, {"player", 3}, {"enemies", 3},
    {"objects", 3},  {"run", 3},   {"flow", 3}, {"bosses", 3}, {"economy", 3},
    {"content", 4},  {"app", 5},   {"bot", 5},
};

struct Include {
    std::string from;  // file, relative to src/
    int line;
    std::string target;  // folder included
};

fs::path sourceRoot() {
    return fs::path(EB_TEST_DIR).parent_path() / "src";
}

std::string topFolder(const fs::path& relative) {
    return relative.begin()->string();
}

std::vector<Include> readIncludes(const fs::path& root) {
    static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"/]+)/[^"]+")re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const fs::path rel = fs::relative(entry.path(), root);
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::smatch m;
            if (!std::regex_search(text, m, quoted)) continue;
            const std::string target = m[1];
            if (target != topFolder(rel) && fs::is_directory(root / target))
                found.push_back({rel.generic_string(), n, target});
        }
    }
    return found;
}

const std::vector<Include>& crossFolderIncludes() {
    static const std::vector<Include> includes = readIncludes(sourceRoot());
    return includes;
}

// A folder reached from `start` by following the folder graph back to `start` names a loop.
bool reaches(const std::map<std::string, std::set<std::string>>& graph, const std::string& from,
             const std::string& goal, std::set<std::string>& seen) {
    auto it = graph.find(from);
    if (it == graph.end()) return false;
    for (const std::string& next : it->second) {
        if (next == goal) return true;
        if (seen.insert(next).second && reaches(graph, next, goal, seen)) return true;
    }
    return false;
}

TEST(IncludeLayers, EveryFolderHasALayer) {
    for (const auto& entry : fs::directory_iterator(sourceRoot())) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(kLayerOf.contains(entry.path().filename().string()))
            << "src/" << entry.path().filename().string() << " has no layer: add it to kLayerOf in "
            << __FILE__;
    }
}

TEST(IncludeLayers, NoFolderIncludesALayerAboveIt) {
    for (const Include& inc : crossFolderIncludes()) {
        const std::string from = topFolder(inc.from);
        if (!kLayerOf.contains(from) || !kLayerOf.contains(inc.target)) continue;
        EXPECT_LE(kLayerOf.at(inc.target), kLayerOf.at(from))
            << "src/" << inc.from << ":" << inc.line << " includes " << inc.target
            << "/, a layer above " << from << "/";
    }
}

TEST(IncludeLayers, NoTwoFoldersIncludeEachOtherRoundALoop) {
    const std::vector<Include>& includes = crossFolderIncludes();
    std::map<std::string, std::set<std::string>> graph;
    for (const Include& inc : includes) graph[topFolder(inc.from)].insert(inc.target);
    for (const Include& inc : includes) {
        std::set<std::string> seen;
        const std::string from = topFolder(inc.from);
        EXPECT_FALSE(inc.target == from || reaches(graph, inc.target, from, seen))
            << "src/" << inc.from << ":" << inc.line << " includes " << inc.target
            << "/, which leads back to " << from << "/";
    }
}

TEST(IncludeLayers, TheCheckSeesTheTree) {
    // A tree read wrongly (moved folders, no files) would pass the two checks above vacuously.
    bool playerSeesEngine = false;
    for (const Include& inc : crossFolderIncludes())
        playerSeesEngine |= topFolder(inc.from) == "player" && inc.target == "platform";
    EXPECT_TRUE(playerSeesEngine);
}

}  // namespace
