/*
 * Reads the JSON content around a level (scene files, object templates, an animation controller
 * and the trap table) and reduces it to plain rectangles, seconds, speeds and counts. Template
 * colliders are flattened into boxes by one recursive walk, which serves both the hurt boxes of
 * the traps and the probe test on enemies. The trap table is built first and the trap shapes draw
 * on it; both are built on first use and kept for the rest of the run, so a later change to the
 * content is not seen. Faults found on the way are gathered as text beside the results, so a
 * figure left at its default has to be read together with its error list.
 */
#include "content/LevelCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/LevelCheckGeometry.h"
#include "content/LevelCheckRoute.h"
#include "content/ObjectLoader.h"
#include "content/TemplateWriter.h"
#include "game/Tags.h"
#include "objects/AnimatedTrap.h"
#include "objects/FireCannon.h"
#include "platform/Registry.h"
#include "player/Player.h"

namespace eb {

// Searches the expanded scene depth first for the named object and copies the figures of its first
// interface component into the result, so nothing returned refers to the parsed scene.
std::optional<ScreenArea> readScreenArea(const std::filesystem::path& sceneFile,
                                         std::string_view objectName, std::string& error) {
    std::ifstream in(sceneFile);
    // The `false` makes a syntax error come back as a discarded value instead of an exception. A
    // file that did not open gives a null value, which is not discarded, so the stream is tested
    // as well.
    nlohmann::json scene = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || scene.is_discarded()) {
        error = fmt::format("{}: cannot be read as JSON", sceneFile.string());
        return std::nullopt;
    }
    // The layout as the game builds it, with the interface templates written out.
    TemplateWriter writer(contentTemplateJson, [&](std::string m) { error = std::move(m); });
    // The scene has to be replaced before the search, because `found` points into it and would
    // dangle if it were assigned again afterwards.
    scene = writer.writeScene(scene);
    const nlohmann::json* found = nullptr;
    // A `std::function` lets the lambda call itself. Arrays are walked in file order but the
    // members of an object in key order, so "first" means first in that walk. Once `found` is set,
    // each pending call returns at once.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
        if (found) return;
        if (j.is_object() && j.value("name", std::string()) == objectName &&
            j.contains("components") && j["components"].is_array())
            for (const auto& c : j["components"]) {
                // Whether a component belongs to the interface is decided by its registered class
                // having an `anchorMin` field, not by the scene writing one, so an element that
                // leaves its anchors at the default is still found.
                const ClassInfo* info =
                    c.is_object() ? registry().find(c.value("type", std::string())) : nullptr;
                if (info && info->field("anchorMin")) {  // an interface element
                    found = &c;
                    return;
                }
            }
        // Also reached when the name matched but no component was an interface one, so a later
        // object of the same name can still be taken.
        if (j.is_structured())
            for (const auto& child : j) visit(child);
    };
    visit(scene);
    // Dereferences `found`, so it may only be called after the null test below. A missing key
    // gives the default, while a malformed value gives an empty result, which lets the caller
    // refuse it instead of mistaking it for the default.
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
    auto pivot = pair("pivot", 0.5, 0.5), pos = pair("position", 0, 0),
         size = pair("size", 100, 100);
    // Equal anchors mean a point; different ones mean a span, whose size depends on the canvas.
    // With anchorMin [0, 0] and anchorMax [1, 0] the element is refused, and so it is with
    // anchorMin [0, 0] alone, since the absent anchorMax counts as [0.5, 0.5].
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
    // Edges in units with the scales of all parents applied; x0 <= x1 and y0 <= y1 hold.
    Box box;
    bool trigger = false;
    std::string tag, layer;
    // Mass per square unit, used to weigh the template; 1 when the collider does not give it.
    double density = 1.0;
};

// Collects the box colliders of a template object and its children, as the loader builds
// them (position and scale of each object; templates stand unrotated).
void collectBoxes(const nlohmann::json& o, TiledVec2 at, TiledVec2 scale,
                  std::vector<TemplateBox>& out, std::vector<std::string>& errors,
                  const std::string& where) {
    // An absent key takes the fallback silently; a malformed one is reported and then takes the
    // fallback, so the walk goes on and can report further faults.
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
    // A child's position is stretched by its parents' scale but not by its own, which only affects
    // its colliders and children. With a parent at (2, 0) scaled (2, 2), a child at (1, 0.5)
    // scaled (0.5, 1) lands at (4, 1) with total scale (1, 2); a 1 by 1 collider offset by (0,
    // 0.5) then spans x 3.5 to 4.5 and y 1 to 3.
    const TiledVec2 pos{at.x + local.x * scale.x, at.y + local.y * scale.y};
    const TiledVec2 s{scale.x * own.x, scale.y * own.y};
    // Tag and layer are those of the object holding the collider and are not inherited: a child
    // without its own gets an empty tag and the layer Default.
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
            // A negative scale mirrors an object; without the absolute value the box would have
            // its edges swapped, and the overlap, area and lowest-edge tests would go wrong.
            const double hx = std::fabs(size.x * s.x) / 2, hy = std::fabs(size.y * s.y) / 2;
            const double density = c.contains("density") && c["density"].is_number()
                                       ? c["density"].get<double>()
                                       : 1.0;
            out.push_back({{cx - hx, cy - hy, cx + hx, cy + hy, false},
                           c.value("isTrigger", false),
                           tag,
                           layer,
                           density});
        }
    // Children receive the accumulated position and scale, and `where` grows into a path such as
    // "Name.json/Body", so a message points at the nested object.
    if (auto kids = o.find("children"); kids != o.end() && kids->is_array())
        for (const auto& k : *kids)
            if (k.is_object())
                collectBoxes(k, pos, s, out, errors,
                             where + "/" + k.value("name", std::string("?")));
}

// The hurt box of a trap's template around its position: its trigger colliders tagged
// "Obstacle", joined; `mass` is what its colliders weigh.
std::optional<Box> hurtBoxOf(const std::string& name, std::vector<std::string>& errors,
                             double* mass = nullptr) {
    std::string error;
    const std::string file = "templates/" + name + ".json";
    const std::optional<nlohmann::json> t = readContentJson(file, error);
    if (!t || !t->is_object()) {
        errors.push_back(t ? file + ": is not a JSON object" : error);
        return std::nullopt;
    }
    std::vector<TemplateBox> boxes;
    collectBoxes(*t, {0, 0}, {1, 1}, boxes, errors, file);
    std::optional<Box> hurt;
    double weight = 0;
    for (const TemplateBox& b : boxes) {
        // Mass in 2D is density times area. Every box counts here, hurting or not, because they
        // all belong to the same template; this has to come before the filter below.
        weight += b.density * (b.box.x1 - b.box.x0) * (b.box.y1 - b.box.y0);
        if (!b.trigger || b.tag != tags::kObstacle) continue;
        // Starting from the first hurting box keeps the union tight; starting from an empty box at
        // (0, 0) would stretch it to the origin.
        if (!hurt) hurt = b.box;
        hurt->x0 = std::min(hurt->x0, b.box.x0), hurt->y0 = std::min(hurt->y0, b.box.y0);
        hurt->x1 = std::max(hurt->x1, b.box.x1), hurt->y1 = std::max(hurt->y1, b.box.y1);
    }
    if (!hurt) errors.push_back(file + ": no trigger collider tagged \"Obstacle\" to hurt with");
    // Written only once the template has been read, so a caller has to initialise its variable.
    if (mass) *mass = weight;
    return hurt;
}

// How long each state of an animation that shows `child` keeps it shown before a timed
// transition leaves: the longest of them, or empty when one of them stays.
std::optional<double> shownSeconds(const std::string& controller, const std::string& child,
                                   std::vector<std::string>& errors) {
    std::string error;
    const std::string file = "animations/" + controller + ".json";
    const std::optional<nlohmann::json> a = readAnimationJson(controller, error);
    if (!a || !a->is_object() || !a->contains("states") || !(*a)["states"].is_object()) {
        errors.push_back(a ? file + ": has no states" : error);
        return std::nullopt;
    }
    // Stays 0 when no state shows the child at all, which is a valid result and differs from the
    // empty one.
    double longest = 0;
    for (const auto& [state, body] : (*a)["states"].items()) {
        const auto show = body.find("show");
        if (show == body.end() || !show->is_array() ||
            std::find(show->begin(), show->end(), child) == show->end())
            continue;
        // The earliest timed exit ends a state, and the longest such state counts. If one state
        // can leave at 0.4 and 0.7 and another at 0.2, the result is max(0.4, 0.2) = 0.4. A
        // transition without exitTime reads as -1 and is not taken as timed.
        std::optional<double> leaves;
        if (auto tr = a->find("transitions"); tr != a->end() && tr->is_array())
            for (const auto& t : *tr)
                if (t.is_object() && t.value("from", std::string()) == state &&
                    t.value("exitTime", -1.0) >= 0)
                    leaves = std::min(leaves.value_or(1e9), t.value("exitTime", -1.0));
        // One state without a timed exit decides the result, whatever the others say. No error is
        // added here, unlike for an unreadable controller, although both return empty.
        if (!leaves) return std::nullopt;
        longest = std::max(longest, *leaves);
    }
    return longest;
}

// The animation controller of a template's root.
std::optional<std::string> controllerOf(const std::string& name, std::vector<std::string>& errors) {
    // Only the root's own components are searched, and the first Animator naming a controller
    // wins.
    std::string error;
    const std::string file = "templates/" + name + ".json";
    const std::optional<nlohmann::json> t = readContentJson(file, error);
    if (t && t->is_object())
        if (auto comps = t->find("components"); comps != t->end() && comps->is_array())
            for (const auto& c : *comps)
                if (c.is_object() && c.value("type", std::string()) == "Animator" &&
                    c.contains("controller") && c["controller"].is_string())
                    return c["controller"].get<std::string>();
    errors.push_back(t ? file + ": has no Animator with a controller" : error);
    return std::nullopt;
}

// The beat a trap template keeps: the field of the component that keeps it, or that
// component's own default when the template leaves the field out; 0 without such a component.
double templateBeat(const nlohmann::json& t) {
    struct BeatKeeper {
        const char* component;
        const char* field;
        double fallback;
    };
    // The fallbacks are read from default-constructed components, so a changed default in those
    // classes carries over to the checks without an edit here.
    const BeatKeeper keepers[] = {
        {"AnimatedTrap", "playRateTime", AnimatedTrap{}.playRateTime},
        {"FireCannon", "volleySeconds", FireCannon{}.volleySeconds},
    };
    if (auto comps = t.find("components"); comps != t.end() && comps->is_array())
        for (const auto& c : *comps)
            for (const BeatKeeper& k : keepers)
                if (c.is_object() && c.value("type", std::string()) == k.component) {
                    const auto f = c.find(k.field);
                    // A field that is present but not a number counts as left out.
                    return f != c.end() && f->is_number() ? f->get<double>() : k.fallback;
                }
    return 0;
}

}  // namespace

namespace levelcheck {

// Returns a pointer into `kinds`, valid only while that vector is unchanged, or null for an
// unknown name.
const TrapKind* TrapKinds::find(std::string_view name) const {
    for (const TrapKind& k : kinds)
        if (k.name == name) return &k;
    return nullptr;
}

// 0 stands both for an unknown trap and for one whose template keeps no beat; use `find` to tell
// them apart.
double TrapKinds::beatOf(std::string_view name) const {
    const TrapKind* k = find(name);
    return k ? k->beat : 0.0;
}

const TrapKinds& trapKinds() {
    // The initialiser runs once, on the first call. It must not reach `trapShapes`, whose own
    // initialiser calls this function.
    static const TrapKinds table = [] {
        TrapKinds t;
        std::string error;
        const std::optional<nlohmann::json> j = readContentJson("traps.json", error);
        if (!j || !j->is_object()) {
            t.errors.push_back(j ? "traps.json: is not a JSON object" : error);
            return t;
        }
        for (const auto& [name, line] : j->items()) {
            if (name.starts_with("_")) continue;
            if (!line.is_object()) {
                t.errors.push_back(fmt::format("traps.json: \"{}\" is not an object", name));
                continue;
            }
            TrapKind k;
            k.name = name;
            if (auto it = line.find("stand"); it != line.end() && it->is_number())
                k.stand = it->get<double>();
            k.halfWidth = line.value("halfWidth", 0.0);
            k.hiddenUntilReleased = line.value("hiddenUntilReleased", false);
            // Comparing the two flags rejects a trap that has both or neither. A stand of 0 is a
            // real value and passes, provided halfWidth is above 0, which is why `stand` is
            // optional instead of using 0 for "none".
            if (k.stand.has_value() == k.hiddenUntilReleased || (k.stand && k.halfWidth <= 0))
                t.errors.push_back(
                    fmt::format("traps.json: \"{}\" needs either a stand and a halfWidth or "
                                "\"hiddenUntilReleased\": true",
                                name));
            // The key in the table doubles as the template's file name, so the two have to be
            // renamed together.
            const std::string file = "templates/" + name + ".json";
            const std::optional<nlohmann::json> tpl = readContentJson(file, error);
            if (!tpl || !tpl->is_object())
                t.errors.push_back(tpl ? file + ": is not a JSON object" : error);
            else
                k.beat = templateBeat(*tpl);
            // A kind with errors is added all the same, so lookups by name still find it; its beat
            // stays at the default when the template could not be read.
            t.kinds.push_back(std::move(k));
        }
        return t;
    }();
    return table;
}

const TrapShapes& trapShapes() {
    static const TrapShapes shapes = [] {
        TrapShapes s;
        std::vector<std::string>& e = s.errors;
        double ballMass = 0;
        const auto spikes = hurtBoxOf("Spikes", e), blade = hurtBoxOf("Blade", e);
        const auto ball = hurtBoxOf("FireBall", e, &ballMass), flyer = hurtBoxOf("FlyingTrap", e);
        if (spikes) s.spikes = *spikes;
        if (blade) s.blade = *blade;
        if (ball) s.fireBall = *ball;
        if (flyer) s.flyingTrap = *flyer;
        // An impulse on a body at rest gives it a speed of impulse divided by mass, so a ball of
        // mass 0.5 flies at twice kImpulse. The mass is tested first to avoid dividing by zero,
        // and a ball without a hurt box is not reported a second time.
        if (ballMass > 0)
            s.fireBallSpeed = FireCannon::kImpulse / ballMass;
        else if (ball)
            e.push_back("templates/FireBall.json: the fire ball weighs nothing");
        // A swing whose hurt box never hides again leaves no gap at all.
        const double swing = trapKinds().beatOf("Blade");
        // The whole swing is set first as the strictest case, and it remains when no controller is
        // found or when `shownSeconds` comes back empty.
        s.bladeHurtSeconds = swing;
        if (auto controller = controllerOf("Blade", e))
            s.bladeHurtSeconds = shownSeconds(*controller, "Hurt", e).value_or(swing);
        // The table's errors are copied in, so whoever reads the shapes' list sees both; reporting
        // the two lists together would print these twice.
        for (const std::string& k : trapKinds().errors) e.push_back(k);
        return s;
    }();
    return shapes;
}

}  // namespace levelcheck

std::vector<std::string> checkEnemyTemplates(const std::filesystem::path& templateDir) {
    std::vector<std::string> problems;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error code, a folder that cannot be opened yields no entries instead of throwing,
    // and the test after the loop reports it.
    for (const auto& entry : std::filesystem::directory_iterator(templateDir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) problems.push_back(fmt::format("{}: cannot be read", templateDir.string()));
    // Directory order is unspecified; sorting keeps the messages in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        std::ifstream in(file);
        // A file that fails to open reads as empty input, which is discarded too, so the test
        // below covers both cases.
        nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
        if (t.is_discarded() || !t.is_object()) {
            problems.push_back(fmt::format("{}: is not a JSON object", name));
            continue;
        }
        if (t.value("tag", std::string()) != tags::kEnemy) continue;
        std::vector<TemplateBox> boxes;
        collectBoxes(t, {0, 0}, {1, 1}, boxes, problems, name);
        // The enemy stands on the lowest solid box of its body.
        std::optional<double> feet;
        // Triggers do not hold a body up, so only solid boxes are considered.
        for (const TemplateBox& b : boxes)
            if (!b.trigger && (!feet || b.box.y0 < *feet)) feet = b.box.y0;
        if (!feet) {
            problems.push_back(
                fmt::format("{}: the enemy has no solid collider to stand on", name));
            continue;
        }
        // The probe: from the centre of a warrior on the same floor, raised as the pet's is.
        const double probe = *feet + kHalfH + Player::kPetRayHeight;
        // Only heights are compared, and strictly: with feet at -0.5 and a probe 0.8 above them,
        // the probe runs at 0.3, so a box topping out at 0.3 is missed and one reaching 0.4 is
        // met. One fitting box is enough.
        bool met = false;
        for (const TemplateBox& b : boxes)
            met = met || (b.tag == tags::kEnemy && (b.layer == "Spawn" || b.layer == "Boss") &&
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

// Walks the scene as written in the file, without expanding templates, and takes the first
// component whose list is made up of whole numbers.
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
                // The list is taken whole or not at all, since dropping an entry would shift the
                // later counts to the wrong levels: [3, "x", 5] would become [3, 5]. A rejected
                // list leaves `counts` empty, so the search goes on elsewhere; an empty array is
                // accepted as an empty list.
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
