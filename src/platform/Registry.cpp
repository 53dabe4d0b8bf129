/*
 * Looks up component classes by name or C++ type, and converts field values between JSON and C++
 * types. The registry is built on first use and filled with the engine's components before it is
 * handed out. Each fromJson returns true after setting its output, or returns false with a reason
 * in e and leaves the output as it was. Object references also need a resolver to turn a path into
 * an object, and a mapper when they must point at other objects.
 */
#include "platform/Registry.h"

#include <cmath>

namespace eb {

// Returns the first match by linear search, or null. The pointer goes into the fields vector, so
// it is good only while that vector is unchanged.
const FieldInfo* ClassInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// The pointer stays owned by the byName_ entry; callers must not delete it.
const ClassInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ComponentRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, info] : byName_) out.push_back(name);
    return out;
}

void registerEngineComponents(ComponentRegistry& r);

ComponentRegistry& registry() {
    static ComponentRegistry r;
    static bool engineRegistered = false;
    if (!engineRegistered) {
        // Set before the registration call, so a nested call to registry() from there gets r back
        // and does not start registering again.
        engineRegistered = true;
        registerEngineComponents(r);
    }
    return r;
}

const ClassInfo* classInfoByType(const std::type_info& type) {
    return registry().find(type);
}

// Callers check that j is a number first, since get<double> throws on other types such as strings.
// The limit itself is allowed, and out is written only on success.
bool contentNumber(const nlohmann::json& j, double& out, std::string& e) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > kMaxContentNumber) {
        e = j.dump() + " is out of range (at most 1e9 either way)";
        return false;
    }
    out = d;
    return true;
}

bool FieldCodec<bool>::fromJson(bool& out, const nlohmann::json& j, const ObjectResolver&,
                                std::string& e) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    // The integers 0 and 1 also count as booleans; 2 is refused, and so is 1.0, which JSON holds
    // as a float.
    if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
        out = j.get<int>() == 1;
        return true;
    }
    e = "expected true or false";
    return false;
}

bool FieldCodec<std::string>::fromJson(std::string& out, const nlohmann::json& j,
                                       const ObjectResolver&, std::string& e) {
    if (!j.is_string()) {
        e = "expected a string";
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool FieldCodec<Vec2>::fromJson(Vec2& out, const nlohmann::json& j, const ObjectResolver&,
                                std::string& e) {
    // Both parts go into locals first, so a bad y cannot leave out with only a new x.
    double x = 0.0, y = 0.0;
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        if (!contentNumber(j[0], x, e) || !contentNumber(j[1], y, e)) return false;
        out = {float(x), float(y)};
        return true;
    }
    if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() &&
        j["y"].is_number()) {
        if (!contentNumber(j["x"], x, e) || !contentNumber(j["y"], y, e)) return false;
        out = {float(x), float(y)};
        return true;
    }
    e = "expected [x, y]";
    return false;
}

// Takes hex text or an array of numbers, with alpha 1 when it is left out. "#ff8000" becomes 1,
// 128/255 (about 0.502), 0 and alpha 1. Array values are taken as they are, without scaling or
// clamping.
bool FieldCodec<Color>::fromJson(Color& out, const nlohmann::json& j, const ObjectResolver&,
                                 std::string& e) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            // stoi throws when a pair does not start as a number, as in "#zz0000"; the empty catch
            // then lets control reach the shared error message below.
            auto hex = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
            try {
                out = {hex(1) / 255.0f, hex(3) / 255.0f, hex(5) / 255.0f,
                       s.size() == 9 ? hex(7) / 255.0f : 1.0f};
                return true;
            } catch (const std::exception&) {
            }
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        bool numbers = std::all_of(j.begin(), j.end(), [](auto& v) { return v.is_number(); });
        if (numbers) {
            out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                   j.size() == 4 ? j[3].get<float>() : 1.0f};
            return true;
        }
    }
    e = "expected \"#rrggbb[aa]\" or [r, g, b(, a)]";
    return false;
}

bool FieldCodec<ObjRef>::fromJson(ObjRef& out, const nlohmann::json& j, const ObjectResolver& r,
                                  std::string& e) {
    // Null is a valid value that clears the reference, unlike a path that finds nothing, which is
    // an error.
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) {
        e = "expected an object path";
        return false;
    }
    std::string path = j.get<std::string>();
    // Without a resolver every path counts as not found.
    GameObject* o = r ? r(path) : nullptr;
    if (!o) {
        e = "no object \"" + path + "\"";
        return false;
    }
    out = o->ref();
    return true;
}

nlohmann::json FieldCodec<ObjRef>::toJson(const ObjRef& v) {
    // An empty reference becomes null, which fromJson reads back as empty.
    return v ? nlohmann::json(v->name) : nlohmann::json();
}

// Redirects the reference to the object the mapper gives for its target. An empty reference is
// skipped, and one whose target maps to itself is left alone. The mapper must not return null,
// because its result is dereferenced.
void FieldCodec<ObjRef>::remap(ObjRef& v, const ObjectMapper& map) {
    GameObject* target = v.rawUnchecked();
    if (!target) return;
    GameObject* mapped = map(target);
    if (mapped != target) v = mapped->ref();
}

}  // namespace eb
