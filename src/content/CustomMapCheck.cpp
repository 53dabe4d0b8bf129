/*
 * Decides whether a custom map file may be played, against limits and object types read from a
 * JSON rules file. The checks run from cheap to costly: file size, parsing, map dimensions and
 * object count, then object types and file paths, and last the level checker's search. The first
 * steps stop the run on failure, while the later ones gather their problems so that one run
 * reports them together. The verdict can carry a map along with problems, so having a map does not
 * mean it passed.
 */
#include "content/CustomMapCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/TextFile.h"

namespace eb {

namespace fs = std::filesystem;

bool CustomMapRules::allowsType(const std::string& type) const {
    return std::find(objectTypes.begin(), objectTypes.end(), type) != objectTypes.end();
}

std::optional<CustomMapRules> readCustomMapRules(const fs::path& file, std::string& error) {
    std::optional<std::string> text = readTextFile(file);
    if (!text) {
        error = file.string() + ": cannot open the custom level rules";
        return std::nullopt;
    }
    // Exceptions are off: malformed text gives a discarded value, which the is_object test below
    // turns into a fault.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    auto fault = [&](const std::string& why) {
        error = file.string() + ": " + why;
        return std::nullopt;
    };
    if (!j.is_object()) return fault("not a JSON object");
    CustomMapRules rules;
    // A whole number from 1 to `max`, or 0 when the file has none.
    auto positive = [&](const char* key, std::int64_t max) -> std::int64_t {
        auto it = j.find(key);
        // 3.0 is a float in JSON and counts as absent here.
        if (it == j.end() || !it->is_number_integer()) return 0;
        const auto n = it->get<std::int64_t>();
        // An unsigned value too big for int64 turns negative in the conversion and is refused as
        // well: 18446744073709551615 becomes -1, so 0 is returned.
        return n > 0 && n <= max ? n : 0;
    };
    // These caps also keep the casts to int below in range.
    constexpr std::int64_t kMostBytes = std::int64_t{1} << 30;
    constexpr std::int64_t kMostTiles = 100000;
    rules.maxFileBytes = std::uintmax_t(positive("maxFileBytes", kMostBytes));
    rules.maxWidth = int(positive("maxWidth", kMostTiles));
    rules.maxHeight = int(positive("maxHeight", kMostTiles));
    rules.maxObjects = std::size_t(positive("maxObjects", kMostTiles));
    // Zero stands for a missing key, a wrong type and a value out of range alike, so no limit can
    // be left out or switched off.
    if (!rules.maxFileBytes || !rules.maxWidth || !rules.maxHeight || !rules.maxObjects)
        return fault(
            "\"maxFileBytes\", \"maxWidth\", \"maxHeight\" and \"maxObjects\" want "
            "positive whole numbers");
    auto types = j.find("objectTypes");
    if (types == j.end() || !types->is_array() || types->empty())
        return fault("\"objectTypes\" wants a list of object types");
    for (const auto& t : *types) {
        if (!t.is_string() || t.get<std::string>().empty())
            return fault("\"objectTypes\" holds something that is not a type name");
        rules.objectTypes.push_back(t.get<std::string>());
    }
    return rules;
}

// Tests the path twice, first as text and then as resolved on disk; any file system error counts
// as outside. An empty path names no file and passes.
bool staysInsideFolder(const fs::path& folder, const std::string& relative) {
    if (relative.empty()) return true;
    const fs::path p(relative);
    // Joining a rooted path to the folder could replace the folder instead of extending it. On
    // Windows "C:x" and "/x" have a root without being absolute, hence the three tests.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    if (relative.find('\\') != std::string::npos) return false;  // no Windows-style escapes
    // Lexically first: "a/../../b" leaves even when no file exists.
    int depth = 0;
    // Normalizing leaves ".." only at the front: "a/../../b" becomes "../b" and drops to -1 at
    // once, while "a/../b" becomes "b" and ends at 1.
    for (const fs::path& part : p.lexically_normal()) {
        if (part == "..")
            --depth;
        else if (part != ".")
            ++depth;
        if (depth < 0) return false;
    }
    // Then as the file system resolves it, so that a link cannot lead out either.
    std::error_code ec;
    // weakly_canonical follows links in the part that exists and accepts a missing tail, so a file
    // that is not there can still be judged. Both sides are resolved so that they compare alike.
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path target = fs::weakly_canonical(base / p, ec);
    if (ec) return false;
    // Compares whole path elements, so "/maps/ab" does not pass as being inside "/maps/a", which a
    // plain string prefix would allow.
    auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return b == base.end();
}

namespace {

// Where an object stands as Tiled shows it: tile column and row from the top left.
std::string placeOf(const TiledMap& map, const TiledObject& o) {
    // The map's y grows upward, so it is flipped: with a height of 20, y = 3.5 gives row
    // floor(16.5) = 16.
    return fmt::format("at tile ({:.0f}, {:.0f})", std::floor(o.position.x),
                       std::floor(map.height - o.position.y));
}

// Checks one file once: run moves the verdict out, so a gate must not be run again. It keeps a
// reference to the rules, which must outlive it.
class CustomMapGate {
public:
    CustomMapGate(const fs::path& file, const CustomMapRules& rules)
        : file_(file),
          folder_(file.parent_path()),
          name_(file.filename().string()),
          rules_(rules) {}

    CustomMapVerdict run(const LevelCheckOptions& options) {
        if (!fileSizeIsBounded()) return std::move(verdict_);
        TiledLoadResult loaded = loadTiledMap(file_);
        // Loader errors do not end the run if a map came back, but they do keep the search below
        // from starting.
        for (std::string& e : loaded.errors) verdict_.problems.push_back(std::move(e));
        if (!loaded.map) return std::move(verdict_);
        const TiledMap& map = *loaded.map;
        if (!sizeIsBounded(map)) return std::move(verdict_);
        checkObjects(map);
        checkPaths(map);
        // The checker's search is only worth running over a map that is whole and allowed.
        if (verdict_.problems.empty()) {
            // The checker's messages are taken as they are, without the file name that problem()
            // puts in front.
            LevelReport report = checkLevel(map, kCustomLevelIndex, options);
            for (LevelProblem& p : report.problems)
                verdict_.problems.push_back(std::move(p.message));
        }
        verdict_.map = std::move(loaded.map);
        return std::move(verdict_);
    }

private:
    void problem(std::string text) { verdict_.problems.push_back(name_ + ": " + std::move(text)); }

    // Runs before the file is parsed, so that an oversized one is never loaded. A missing file or
    // a folder fails the first test.
    bool fileSizeIsBounded() {
        std::error_code ec;
        if (!fs::is_regular_file(file_, ec)) {
            problem("is not a map file that can be read");
            return false;
        }
        const std::uintmax_t bytes = fs::file_size(file_, ec);
        if (ec) {
            problem("cannot be read: " + ec.message());
            return false;
        }
        if (bytes > rules_.maxFileBytes) {
            problem(fmt::format("is {} bytes, more than the {} a level may take", bytes,
                                rules_.maxFileBytes));
            return false;
        }
        return true;
    }

    bool sizeIsBounded(const TiledMap& map) {
        if (map.width > rules_.maxWidth || map.height > rules_.maxHeight) {
            problem(fmt::format("is {} x {} tiles; a level is at most {} x {}", map.width,
                                map.height, rules_.maxWidth, rules_.maxHeight));
            return false;
        }
        // Counts the objects of every layer, the route's points included; a total equal to the
        // limit is still allowed.
        std::size_t objects = 0;
        for (const TiledObjectLayer& l : map.objectLayers) objects += l.objects.size();
        if (objects > rules_.maxObjects) {
            problem(fmt::format("places {} objects; a level may place at most {}", objects,
                                rules_.maxObjects));
            return false;
        }
        return true;
    }

    void objectProblem(const TiledMap& map, const TiledObject& o, const std::string& text) {
        problem(fmt::format("object {} \"{}\" ({}) {}: {}", o.id, o.name.empty() ? o.type : o.name,
                            o.type, placeOf(map, o), text));
    }

    void checkObjects(const TiledMap& map) {
        for (const TiledObjectLayer& l : map.objectLayers) {
            if (l.isRoute()) continue;  // the bot's points; the game never builds them
            // An object without a type passes here; only a type that is named and not on the list
            // is a problem.
            for (const TiledObject& o : l.objects)
                if (!o.type.empty() && !rules_.allowsType(o.type))
                    objectProblem(map, o,
                                  "is not an object type a level can place (" + typeList() + ")");
        }
    }

    std::string typeList() const {
        std::string out;
        for (const std::string& t : rules_.objectTypes) out += (out.empty() ? "" : ", ") + t;
        return out;
    }

    // A path that leaves the folder is reported and dropped before the existence test, so nothing
    // outside is probed.
    void checkPath(const std::string& what, const std::string& path, bool mustExist) {
        if (!staysInsideFolder(folder_, path)) {
            problem(fmt::format("{} \"{}\" lies outside the map's folder", what, path));
            return;
        }
        std::error_code ec;
        if (mustExist && !fs::is_regular_file(folder_ / path, ec))
            problem(fmt::format("{} \"{}\" is missing beside the map", what, path));
    }

    // Route layers are covered here too, unlike in checkObjects. Tile sets and templates must
    // exist beside the map; images and file properties are only tested for where they point.
    void checkPaths(const TiledMap& map) {
        for (const TiledTileset& t : map.tilesets) {
            if (t.external()) checkPath("the tile set", t.source, true);
            checkPath("the tile set image", t.image, false);
        }
        auto fileProperties = [&](const TiledProperties& props, const std::string& owner) {
            // std::get throws if the value holds another type, so this relies on File properties
            // being stored as strings.
            for (const TiledProperty& p : props.all())
                if (p.type == TiledPropertyType::File)
                    checkPath(owner + " file property \"" + p.name + "\"",
                              std::get<std::string>(p.value), false);
        };
        fileProperties(map.properties, "the map's");
        for (const TiledTileLayer& l : map.tileLayers)
            fileProperties(l.properties, "layer \"" + l.name + "\"'s");
        for (const TiledObjectLayer& l : map.objectLayers) {
            fileProperties(l.properties, "layer \"" + l.name + "\"'s");
            for (const TiledObject& o : l.objects) {
                const std::string owner = fmt::format("object {}'s", o.id);
                if (!o.templateFile.empty()) checkPath(owner + " template", o.templateFile, true);
                fileProperties(o.properties, owner);
            }
        }
    }

    fs::path file_;
    fs::path folder_;
    std::string name_;
    const CustomMapRules& rules_;
    CustomMapVerdict verdict_;
};

}  // namespace

CustomMapVerdict checkCustomMap(const fs::path& file, const CustomMapRules& rules,
                                const LevelCheckOptions& options) {
    // The gate lives only for this call, which keeps its reference to the rules valid and its run
    // single.
    return CustomMapGate(file, rules).run(options);
}

}  // namespace eb
