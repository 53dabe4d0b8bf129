#include "content/LevelCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/LevelCheckGeometry.h"
#include "player/Player.h"

namespace eb {

std::optional<ScreenArea> readScreenArea(const std::filesystem::path& sceneFile,
                                         std::string_view objectName, std::string& error) {
    std::ifstream in(sceneFile);
    nlohmann::json scene = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || scene.is_discarded()) {
        error = fmt::format("{}: cannot be read as JSON", sceneFile.string());
        return std::nullopt;
    }
    const nlohmann::json* found = nullptr;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
        if (found) return;
        if (j.is_object() && j.value("name", std::string()) == objectName &&
            j.contains("components") && j["components"].is_array())
            for (const auto& c : j["components"])
                if (c.is_object() && c.contains("size") && c.contains("anchorMin")) {
                    found = &c;
                    return;
                }
        if (j.is_structured())
            for (const auto& child : j) visit(child);
    };
    visit(scene);
    auto pair = [&](const char* key, double dx,
                    double dy) -> std::optional<std::pair<double, double>> {
        if (!found->contains(key)) return std::pair{dx, dy};
        const auto& v = (*found)[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return std::nullopt;
        return std::pair{v[0].get<double>(), v[1].get<double>()};
    };
    if (!found) {
        error = fmt::format("{}: no interface object \"{}\"", sceneFile.string(), objectName);
        return std::nullopt;
    }
    auto amin = pair("anchorMin", 0.5, 0.5), amax = pair("anchorMax", 0.5, 0.5);
    auto pivot = pair("pivot", 0.5, 0.5), pos = pair("position", 0, 0), size = pair("size", 0, 0);
    if (!amin || !amax || !pivot || !pos || !size || *amin != *amax) {
        error = fmt::format("{}: \"{}\" must be anchored to a point, with numbers for its place",
                            sceneFile.string(), objectName);
        return std::nullopt;
    }
    return ScreenArea{amin->first, amin->second, pivot->first, pivot->second,
                      pos->first,  pos->second,  size->first,  size->second};
}

namespace {

using namespace levelcheck;

// A box of a template in the space of its root's position, with what the pet's probe asks.
struct TemplateBox {
    Box box;
    bool trigger = false;
    std::string tag, layer;
};

// Collects the box colliders of a template object and its children, as the loader builds
// them (position and scale of each object; templates stand unrotated).
void collectBoxes(const nlohmann::json& o, TiledVec2 at, TiledVec2 scale,
                  std::vector<TemplateBox>& out, std::vector<std::string>& errors,
                  const std::string& where) {
    auto pair = [&](const char* key, TiledVec2 fallback) {
        const auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            errors.push_back(fmt::format("{}: \"{}\" is not a pair of numbers", where, key));
            return fallback;
        }
        return TiledVec2{(*it)[0].get<double>(), (*it)[1].get<double>()};
    };
    const TiledVec2 local = pair("position", {0, 0});
    const TiledVec2 own = pair("scale", {1, 1});
    const TiledVec2 pos{at.x + local.x * scale.x, at.y + local.y * scale.y};
    const TiledVec2 s{scale.x * own.x, scale.y * own.y};
    const std::string tag = o.value("tag", std::string());
    const std::string layer = o.value("layer", std::string("Default"));
    if (auto comps = o.find("components"); comps != o.end() && comps->is_array())
        for (const auto& c : *comps) {
            if (!c.is_object() || c.value("type", std::string()) != "BoxCollider2D") continue;
            const nlohmann::json& cj = c;
            auto get = [&](const char* key, TiledVec2 fallback) {
                const auto it = cj.find(key);
                if (it == cj.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
                    !(*it)[1].is_number())
                    return fallback;
                return TiledVec2{(*it)[0].get<double>(), (*it)[1].get<double>()};
            };
            const TiledVec2 size = get("size", {1, 1}), offset = get("offset", {0, 0});
            const double cx = pos.x + offset.x * s.x, cy = pos.y + offset.y * s.y;
            const double hx = std::fabs(size.x * s.x) / 2, hy = std::fabs(size.y * s.y) / 2;
            out.push_back({{cx - hx, cy - hy, cx + hx, cy + hy, false},
                           c.value("isTrigger", false),
                           tag,
                           layer});
        }
    if (auto kids = o.find("children"); kids != o.end() && kids->is_array())
        for (const auto& k : *kids)
            if (k.is_object())
                collectBoxes(k, pos, s, out, errors,
                             where + "/" + k.value("name", std::string("?")));
}

}  // namespace

std::vector<std::string> checkEnemyTemplates(const std::filesystem::path& templateDir) {
    std::vector<std::string> problems;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(templateDir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) problems.push_back(fmt::format("{}: cannot be read", templateDir.string()));
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        std::ifstream in(file);
        nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
        if (t.is_discarded() || !t.is_object()) {
            problems.push_back(fmt::format("{}: is not a JSON object", name));
            continue;
        }
        if (t.value("tag", std::string()) != "Spawn") continue;
        std::vector<TemplateBox> boxes;
        collectBoxes(t, {0, 0}, {1, 1}, boxes, problems, name);
        // The enemy stands on the lowest solid box of its body.
        std::optional<double> feet;
        for (const TemplateBox& b : boxes)
            if (!b.trigger && (!feet || b.box.y0 < *feet)) feet = b.box.y0;
        if (!feet) {
            problems.push_back(
                fmt::format("{}: the enemy has no solid collider to stand on", name));
            continue;
        }
        // The probe: from the centre of a warrior on the same floor, raised as the pet's is.
        const double probe = *feet + kHalfH + Player::kPetRayHeight;
        bool met = false;
        for (const TemplateBox& b : boxes)
            met = met || (b.tag == "Spawn" && (b.layer == "Spawn" || b.layer == "Boss") &&
                          b.box.y0 < probe && probe < b.box.y1);
        if (!met)
            problems.push_back(fmt::format(
                "{}: no collider tagged \"Spawn\" on the layer Spawn or Boss reaches {:.2f} "
                "units above the enemy's feet, where the pet's probe passes from a warrior on "
                "its floor: the pet never breathes at it",
                name, probe - *feet));
    }
    return problems;
}

std::optional<std::vector<int>> readLevelEnemyCounts(const std::filesystem::path& sceneFile,
                                                     std::string& error) {
    std::ifstream in(sceneFile);
    if (!in) {
        error = fmt::format("{}: cannot be opened", sceneFile.string());
        return std::nullopt;
    }
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) {
        error = fmt::format("{}: is not JSON", sceneFile.string());
        return std::nullopt;
    }
    std::optional<std::vector<int>> counts;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
        if (counts) return;
        if (j.is_object()) {
            auto type = j.find("type");
            auto field = j.find("levelMonsterCount");
            if (type != j.end() && *type == "LevelFinish" && field != j.end() &&
                field->is_array()) {
                std::vector<int> out;
                for (const auto& n : *field)
                    if (n.is_number_integer()) out.push_back(n.get<int>());
                if (out.size() == field->size()) counts = std::move(out);
                return;
            }
        }
        if (j.is_structured())
            for (const auto& child : j) visit(child);
    };
    visit(scene);
    if (!counts)
        error = fmt::format("{}: no LevelFinish component with a whole-number levelMonsterCount",
                            sceneFile.string());
    return counts;
}

}  // namespace eb
