// Tiled's typed custom properties: reading them from a map, layer or object, and asking for
// them by name and kind.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "content/TiledMapReader.h"

namespace eb {

using nlohmann::json;

// Turns the "properties" array of a JSON element into typed entries and answers lookups on them by
// name and kind. readProperties walks the array and hands each element to readProperty, which
// checks name, type and value in that order and yields either a complete entry or a reported
// error. The getters rely on that pairing: they test the stored type and then take the matching
// variant alternative. Nonzero object references are also queued in references_, since the object
// they point to may not have been read yet.
std::string_view tiledPropertyTypeName(TiledPropertyType type) {
    switch (type) {
        case TiledPropertyType::Bool:
            return "bool";
        case TiledPropertyType::Int:
            return "int";
        case TiledPropertyType::Float:
            return "float";
        case TiledPropertyType::String:
            return "string";
        case TiledPropertyType::Color:
            return "color";
        case TiledPropertyType::File:
            return "file";
        case TiledPropertyType::Object:
            return "object";
    }
    // Reached only when the argument is a value outside the enumerators; without it the function
    // would run off its end.
    return "?";
}

// Linear search that returns the first match. The pointer refers into items_, so a later add() can
// invalidate it when the vector grows.
const TiledProperty* TiledProperties::find(std::string_view name) const {
    for (const auto& p : items_)
        if (p.name == name) return &p;
    return nullptr;
}

std::optional<bool> TiledProperties::getBool(std::string_view name) const {
    const TiledProperty* p = find(name);
    if (!p || p->type != TiledPropertyType::Bool) return std::nullopt;
    return std::get<bool>(p->value);
}

// A float counts only when it is whole and fits: 5.0 gives 5, while 2.5 gives nothing. The bound
// also turns away infinity, which equals its own floor and would make the cast undefined.
std::optional<std::int64_t> TiledProperties::getInt(std::string_view name) const {
    const TiledProperty* p = find(name);
    if (!p) return std::nullopt;
    if (p->type == TiledPropertyType::Int) return std::get<std::int64_t>(p->value);
    if (p->type == TiledPropertyType::Float) {
        const double v = std::get<double>(p->value);
        // 2^63 is exact as a double; anything at or past it does not fit.
        if (v == std::floor(v) && std::abs(v) < 9.2233720368547758e18)
            return static_cast<std::int64_t>(v);
    }
    return std::nullopt;
}

// Integers beyond 2^53 may be rounded here, because a double cannot hold each of them exactly.
std::optional<double> TiledProperties::getFloat(std::string_view name) const {
    const TiledProperty* p = find(name);
    if (!p) return std::nullopt;
    if (p->type == TiledPropertyType::Float) return std::get<double>(p->value);
    if (p->type == TiledPropertyType::Int)
        return static_cast<double>(std::get<std::int64_t>(p->value));
    return std::nullopt;
}

std::optional<std::string> TiledProperties::getString(std::string_view name) const {
    const TiledProperty* p = find(name);
    if (!p) return std::nullopt;
    if (p->type == TiledPropertyType::String || p->type == TiledPropertyType::Color ||
        p->type == TiledPropertyType::File)
        return std::get<std::string>(p->value);
    return std::nullopt;
}

// An unset reference comes back as 0, not as an empty optional, so callers have to test for both.
// Narrowing to int loses nothing for entries made by readProperty, which refuses ids outside 0 to
// the largest int.
std::optional<int> TiledProperties::getObject(std::string_view name) const {
    const TiledProperty* p = find(name);
    if (!p || p->type != TiledPropertyType::Object) return std::nullopt;
    return static_cast<int>(std::get<std::int64_t>(p->value));
}

json TiledProperties::toJson() const {
    // Starting from an explicit object makes an empty list serialise as {} instead of null.
    json out = json::object();
    // The visitor assigns whichever alternative is held, so an Int 5 stays the number 5 and a
    // Float 5 becomes 5.0. With a repeated name the last value would win, whereas find() returns
    // the first; readProperties keeps names unique.
    for (const auto& p : items_) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

namespace tiled {

std::string withArticle(TiledPropertyType type) {
    const bool vowel = type == TiledPropertyType::Int || type == TiledPropertyType::Object;
    return fmt::format("{} {}", vowel ? "an" : "a", tiledPropertyTypeName(type));
}

// Returns the entry, or reports one error and returns nothing. `index` counts from zero and is
// shown plus one, and serves only in messages written before the name is known.
std::optional<TiledProperty> TiledMapReader::readProperty(const json& p, std::size_t index,
                                                          const std::string& where) {
    if (!p.is_object()) {
        error(where, fmt::format("property #{} is {}, expected an object", index + 1, kindOf(p)));
        return std::nullopt;
    }
    auto nameIt = p.find("name");
    if (nameIt == p.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        error(where, fmt::format("property #{} has no name", index + 1));
        return std::nullopt;
    }
    TiledProperty prop;
    prop.name = nameIt->get<std::string>();
    auto typeIt = p.find("type");
    if (typeIt == p.end() || !typeIt->is_string()) {
        error(where, fmt::format("property \"{}\" has no type", prop.name));
        return std::nullopt;
    }
    const std::string typeName = typeIt->get<std::string>();
    static const std::array<std::pair<std::string_view, TiledPropertyType>, 7> kTypes = {{
        {"bool", TiledPropertyType::Bool},
        {"int", TiledPropertyType::Int},
        {"float", TiledPropertyType::Float},
        {"string", TiledPropertyType::String},
        {"color", TiledPropertyType::Color},
        {"file", TiledPropertyType::File},
        {"object", TiledPropertyType::Object},
    }};
    // The match is exact and case-sensitive, so "Int" is reported as unknown.
    auto known = std::find_if(kTypes.begin(), kTypes.end(),
                              [&](const auto& k) { return k.first == typeName; });
    if (known == kTypes.end()) {
        error(where, fmt::format("property \"{}\" has unknown type \"{}\"", prop.name, typeName));
        return std::nullopt;
    }
    prop.type = known->second;
    // Optional: a missing or non-string value leaves propertyType empty and is no error.
    if (auto pt = p.find("propertytype"); pt != p.end() && pt->is_string())
        prop.propertyType = pt->get<std::string>();

    auto valueIt = p.find("value");
    if (valueIt == p.end()) {
        error(where, fmt::format("property \"{}\" has no value", prop.name));
        return std::nullopt;
    }
    const json& v = *valueIt;
    auto wrongKind = [&] {
        error(where,
              fmt::format("property \"{}\" is {}, expected {}", prop.name, kindOf(v), typeName));
        return std::nullopt;
    };
    // Each case must store the alternative that belongs to prop.type, as std::get in the getters
    // throws on a mismatch.
    switch (prop.type) {
        case TiledPropertyType::Bool:
            if (!v.is_boolean()) return wrongKind();
            prop.value = v.get<bool>();
            break;
        case TiledPropertyType::Int:
        case TiledPropertyType::Object: {
            // Has to come before the next test, because is_number_integer() is also true for
            // unsigned values. 9223372036854775808 is one past the int64 maximum and would
            // otherwise be converted to a negative number.
            if (v.is_number_unsigned() &&
                v.get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                error(where, fmt::format("property \"{}\" is out of range", prop.name));
                return std::nullopt;
            }
            if (v.is_number_integer()) {
                prop.value = v.get<std::int64_t>();
            } else if (v.is_number_float() && isWhole(v.get<double>()) &&
                       std::abs(v.get<double>()) < 9.2233720368547758e18) {
                prop.value = static_cast<std::int64_t>(v.get<double>());
            } else {
                return wrongKind();
            }
            // Object ids are held as int elsewhere, so the range is narrowed here, before the cast
            // below.
            if (prop.type == TiledPropertyType::Object) {
                const auto id = std::get<std::int64_t>(prop.value);
                if (id < 0 || id > std::numeric_limits<int>::max()) {
                    error(where, fmt::format("property \"{}\" refers to object {}, which is not "
                                             "an object id",
                                             prop.name, id));
                    return std::nullopt;
                }
                // 0 means no object, so there is nothing to look up later.
                if (id != 0) references_.push_back({where, prop.name, static_cast<int>(id)});
            }
            break;
        }
        case TiledPropertyType::Float:
            // Accepts integers too: a JSON 5 is stored as the double 5.0.
            if (!v.is_number()) return wrongKind();
            if (!std::isfinite(v.get<double>()) || std::abs(v.get<double>()) > kMaxMapNumber) {
                error(where,
                      fmt::format("property \"{}\" is {}, out of range", prop.name, v.dump()));
                return std::nullopt;
            }
            prop.value = v.get<double>();
            break;
        case TiledPropertyType::String:
        case TiledPropertyType::File:
            if (!v.is_string()) return wrongKind();
            prop.value = v.get<std::string>();
            break;
        case TiledPropertyType::Color: {
            if (!v.is_string()) return wrongKind();
            const std::string s = v.get<std::string>();
            // Skips the first character, which is compared with '#' below. The cast to unsigned
            // char matters because isxdigit is undefined for negative values, which bytes of
            // non-ASCII text can be.
            const bool hex = std::all_of(s.begin() + (s.empty() ? 0 : 1), s.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c));
            });
            // The length includes the '#': "#ff8000" has 7 characters and "#ff8000ff" has 9, while
            // "#fff" is refused. An empty string passes as an unset colour.
            if (!s.empty() && (s[0] != '#' || (s.size() != 7 && s.size() != 9) || !hex)) {
                error(where, fmt::format("property \"{}\" is \"{}\", expected a colour such as "
                                         "#ff8000ff",
                                         prop.name, s));
                return std::nullopt;
            }
            prop.value = s;
            break;
        }
    }
    return prop;
}

// One bad entry does not stop the rest: it is reported and left out. A missing or null
// "properties" gives an empty list without an error.
TiledProperties TiledMapReader::readProperties(const json& owner, const std::string& where) {
    TiledProperties props;
    auto it = owner.find("properties");
    if (it == owner.end() || it->is_null()) return props;
    if (!it->is_array()) {
        error(where, fmt::format("\"properties\" is {}, expected an array", kindOf(*it)));
        return props;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        auto p = readProperty((*it)[i], i, where);
        if (!p) continue;
        // The first entry of a name is kept and later ones are dropped, even if their type
        // differs.
        if (props.has(p->name)) {
            error(where, fmt::format("property \"{}\" appears twice", p->name));
            continue;
        }
        props.add(std::move(*p));
    }
    return props;
}

}  // namespace tiled
}  // namespace eb
