/*
 * Converts a boss's special skills between JSON content and the BossSkill and BossDrop structs.
 * readBossSkill takes the required names, the optional times and then each drop, stops at the
 * first fault and puts its reason in `error`. The small readers return false on a fault, which
 * lets the checks be chained with ||. writeBossSkill produces the same keys, so what it writes can
 * be read back.
 */
#include "bosses/BossVariant.h"

namespace eb {

namespace {

// A missing key counts as success and leaves `out` alone, so the default from the struct stands.
bool readNumber(double& out, const nlohmann::json& j, const char* key, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || j[key].get<double>() < 0.0) {
        error = std::string("\"") + key + "\" wants a number of seconds, 0 or more";
        return false;
    }
    out = j[key].get<double>();
    return true;
}

// Unlike the numbers, a text has no default: a missing key, another type and an empty string are
// all refused.
bool readText(std::string& out, const nlohmann::json& j, const char* key, std::string& error) {
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
        error = std::string("\"") + key + "\" wants a name";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

// May leave `out` half filled on failure, so the caller passes a fresh BossDrop and discards it
// when this returns false.
bool readDrop(BossDrop& out, const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object";
        return false;
    }
    static const ObjectResolver none;
    if (!j.contains("templates") ||
        !FieldCodec<std::vector<std::string>>::fromJson(out.templates, j["templates"], none,
                                                        error) ||
        out.templates.empty()) {
        // The codec's own reason is appended if it gave one; a missing key or an empty list has
        // only the general text.
        error = "\"templates\" wants a list of template fields" +
                (error.empty() ? std::string() : ": " + error);
        return false;
    }
    if (!j.contains("places") ||
        !FieldCodec<std::vector<Vec2>>::fromJson(out.places, j["places"], none, error)) {
        error = "\"places\" wants a list of [x, y]" + (error.empty() ? "" : ": " + error);
        return false;
    }
    std::string anchor = j.value("anchor", std::string("arena"));
    if (anchor == "arena") {
        out.anchor = BossDrop::Anchor::Arena;
    } else if (anchor == "skullPoint") {
        out.anchor = BossDrop::Anchor::SkullPoint;
    } else {
        error = "\"anchor\" is \"arena\" or \"skullPoint\", not \"" + anchor + "\"";
        return false;
    }
    // Pairs each key with the address of its flag, so one loop checks both; an absent key keeps
    // the default, true for bossRotation and false for faceAsBoss.
    for (auto [key, flag] :
         {std::pair{"bossRotation", &out.bossRotation}, std::pair{"faceAsBoss", &out.faceAsBoss}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_boolean()) {
            error = std::string("\"") + key + "\" wants true or false";
            return false;
        }
        *flag = j[key].get<bool>();
    }
    if (j.contains("fields")) {
        // Both levels must be objects, so {"ArenaEnemy": 3} is refused, while an empty object
        // passes and sets nothing.
        bool ok = j["fields"].is_object();
        for (auto& [cls, values] : j["fields"].items()) ok = ok && values.is_object();
        if (!ok) {
            error = "\"fields\" wants {\"Class\": {\"field\": value}}";
            return false;
        }
        out.fields = j["fields"];
    }
    return true;
}

}  // namespace

bool readBossSkill(BossSkill& out, const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a skill is an object";
        return false;
    }
    BossSkill skill;
    if (!readText(skill.name, j, "name", error) ||
        !readText(skill.animation, j, "animation", error) ||
        !readText(skill.hitBox, j, "hitBox", error) ||
        !readNumber(skill.hitFrom, j, "hitFrom", error) ||
        !readNumber(skill.hitTo, j, "hitTo", error) ||
        !readNumber(skill.duration, j, "duration", error))
        return false;
    // Compares the values after defaults are filled in: a skill giving only hitFrom 1.5 is
    // refused, because hitTo is still 1.0.
    if (!(skill.hitFrom <= skill.hitTo && skill.hitTo <= skill.duration)) {
        error = "skill \"" + skill.name + "\" wants hitFrom <= hitTo <= duration";
        return false;
    }
    const nlohmann::json drops = j.value("drops", nlohmann::json::array());
    if (!drops.is_array()) {
        error = "skill \"" + skill.name + "\": \"drops\" wants a list";
        return false;
    }
    for (std::size_t i = 0; i < drops.size(); ++i) {
        BossDrop drop;
        if (!readDrop(drop, drops[i], error)) {
            // readDrop knows neither the skill nor its position, so both are put in front of its
            // message here; drops count from 0.
            error = "skill \"" + skill.name + "\", drop " + std::to_string(i) + ": " + error;
            return false;
        }
        skill.drops.push_back(std::move(drop));
    }
    // `out` is assigned only once everything has passed, so a failed read leaves the caller's
    // skill as it was.
    out = std::move(skill);
    return true;
}

nlohmann::json writeBossSkill(const BossSkill& skill) {
    // Starts as an explicit array so that a skill without drops writes [], since a null here would
    // be refused on reading.
    nlohmann::json drops = nlohmann::json::array();
    for (const BossDrop& d : skill.drops)
        drops.push_back({{"templates", d.templates},
                         {"places", FieldCodec<std::vector<Vec2>>::toJson(d.places)},
                         {"anchor", d.anchor == BossDrop::Anchor::Arena ? "arena" : "skullPoint"},
                         {"bossRotation", d.bossRotation},
                         {"faceAsBoss", d.faceAsBoss},
                         {"fields", d.fields}});
    return {{"name", skill.name},     {"animation", skill.animation},
            {"hitBox", skill.hitBox}, {"hitFrom", skill.hitFrom},
            {"hitTo", skill.hitTo},   {"duration", skill.duration},
            {"drops", drops}};
}

}  // namespace eb
