/*
 * Turns a template placement in content JSON into the plain object tree it stands for. Writing
 * copies the template, fills in its parameters, makes "./" references absolute and writes out
 * nested placements, then lays the placement's own values, overrides and extra parts on top. Child
 * lists have their "repeat" entries expanded before names are used in paths. `placing` carries the
 * chain of templates being written through the recursion, and loaded templates are cached in the
 * writer. Faults go to error() and the faulty part is dropped.
 */
#include "content/TemplateWriter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "game/ContentFiles.h"

namespace eb {

using nlohmann::json;

namespace {

// The keys of a placement that set its root object's own values.
constexpr std::array<std::string_view, 7> kObjectKeys{"name",     "tag",      "layer", "active",
                                                      "position", "rotation", "scale"};

// An override may set these on an object but not rename it: "name" falls through to the component
// and child lookup. Names therefore hold still while further override keys are looked up as paths.
bool isObjectKey(std::string_view key) {
    return key != "name" &&
           std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end();
}

// More copies than any screen lays out: a larger count is a typing slip.
constexpr long long kMaxRepeat = 1000;

// "./Window/Close" from the placed template's root at `root`: "Canvas/Shop/Window/Close".
void rebaseReferences(json& j, const std::string& root) {
    if (j.is_string()) {
        // With the root "Canvas/Shop", both "./:X" and ".:X" become "Canvas/Shop:X". Other text is
        // left alone, so a reference already made absolute is not moved again.
        const std::string& s = j.get_ref<const std::string&>();
        if (s == ".")
            j = root;
        else if (s.starts_with("./:"))
            j = root + s.substr(2);
        else if (s.starts_with("./"))
            j = root + s.substr(1);
        else if (s.starts_with(".:"))
            j = root + s.substr(1);
    } else if (j.is_array()) {
        for (json& e : j) rebaseReferences(e, root);
    } else if (j.is_object()) {
        // Names and template names are not references, so they are kept even when they begin with
        // a dot.
        for (auto& [key, value] : j.items())
            if (key != "name" && key != "template") rebaseReferences(value, root);
    }
}

// The value of "{i}", "{i*-60}", "{i*2+10}" or "{title}" with `params`; nothing when the text is
// not such an expression or names no parameter (an inner repeat's, say).
std::optional<json> parameterValue(std::string_view expr, const json& params) {
    std::size_t end = 0;
    while (end < expr.size() &&
           (std::isalnum(static_cast<unsigned char>(expr[end])) || expr[end] == '_'))
        ++end;
    if (end == 0) return std::nullopt;
    std::string name(expr.substr(0, end));
    if (!params.contains(name)) return std::nullopt;
    const json& value = params[name];
    std::string_view rest = expr.substr(end);
    // A bare name hands back the parameter with its JSON type, so it may be a list or an object
    // too.
    if (rest.empty()) return value;
    if (rest.size() == 2 && rest[0] == ':' && rest[1] >= '1' && rest[1] <= '9') {
        // "{i:2}": a whole number written with at least that many digits ("07").
        if (!value.is_number_integer()) return std::nullopt;
        const long long n = value.get<long long>();
        std::string digits = std::to_string(n < 0 ? -n : n);
        // Zeros go in before the sign is added: with width 2, 7 gives "07" and -7 gives "-07".
        // Longer numbers are not cut.
        if (digits.size() < std::size_t(rest[1] - '0'))
            digits.insert(0, std::size_t(rest[1] - '0') - digits.size(), '0');
        return json((n < 0 ? "-" : "") + digits);
    }
    if (!value.is_number()) return std::nullopt;
    double result = value.get<double>();
    // The whole text must be one finite number. If strtod stops early, as in "2x", the expression
    // is refused and the braces stay in the text.
    auto number = [](std::string_view text, double& out) {
        std::string s(text);
        char* stop = nullptr;
        out = std::strtod(s.c_str(), &stop);
        return !s.empty() && stop == s.c_str() + s.size() && std::isfinite(out);
    };
    if (rest.front() == '*') {
        // The search starts after the factor's first character, so a minus directly after "*"
        // belongs to the factor. In "*-60" no operator is found and the factor is -60; in "*2+10"
        // the "+" is at 2, so with i = 3 the result is 3 * 2 + 10 = 16.
        std::size_t op = rest.find_first_of("+-", 2);
        double factor = 0.0;
        if (!number(rest.substr(1, op == std::string_view::npos ? rest.size() : op - 1), factor))
            return std::nullopt;
        result *= factor;
        rest = op == std::string_view::npos ? std::string_view() : rest.substr(op);
    }
    if (!rest.empty()) {
        if (rest.front() != '+' && rest.front() != '-') return std::nullopt;
        double term = 0.0;
        if (!number(rest.substr(1), term)) return std::nullopt;
        result += rest.front() == '+' ? term : -term;
    }
    // Whole results go back to integers, so text shows "16" and not "16.0". Below the limit a
    // double holds whole numbers exactly, so the cast loses nothing.
    if (result == std::floor(result) && std::abs(result) < 1e15)
        return static_cast<long long>(result);
    return result;
}

std::string asText(const json& value) {
    // dump() would put quotes around a string, so strings are taken as they are.
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// Replaces expressions inside longer text, left to right, without reading inserted values again.
// Unknown ones are copied with their braces: with only i = 2 given, "{i} of {n}" becomes "2 of
// {n}", and a later substitution can still fill in n.
std::string substituteText(const std::string& s, const json& params) {
    std::string out;
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t open = s.find('{', at);
        std::size_t close = open == std::string::npos ? open : s.find('}', open);
        if (close == std::string::npos) break;
        auto value = parameterValue(std::string_view(s).substr(open + 1, close - open - 1), params);
        out += s.substr(at, open - at);
        out += value ? asText(*value) : s.substr(open, close - open + 1);
        at = close + 1;
    }
    return out + s.substr(std::min(at, s.size()));
}

void substitute(json& j, const json& params) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // A string that is one expression and nothing else takes the value with its type, so a
        // position can hold "{i*-60}" and become the number -120 for i = 2. Text such as "{a} {b}"
        // fails the test, because its first closing brace is not its last character.
        if (s.size() > 2 && s.front() == '{' && s.back() == '}' && s.find('}') == s.size() - 1) {
            if (auto value = parameterValue(std::string_view(s).substr(1, s.size() - 2), params)) {
                j = *value;
                return;
            }
        }
        j = substituteText(s, params);
    } else if (j.is_array()) {
        for (json& e : j) substitute(e, params);
    } else if (j.is_object()) {
        // Keys may hold expressions too, so the object is rebuilt instead of changed in place. If
        // two keys become equal, the one visited later wins.
        json out = json::object();
        for (auto& [key, value] : j.items()) {
            json v = value;
            substitute(v, params);
            out[substituteText(key, params)] = std::move(v);
        }
        j = std::move(out);
    }
}

// Follows a path such as "Window/Close" one name at a time, taking the first child with that name
// at each step. It does not go back to try a second child of the same name. The pointer goes into
// `object`, so it is good only until the lists on its path change.
json* findChild(json& object, std::string_view path) {
    json* at = &object;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        json* next = nullptr;
        if (at->contains("children") && (*at)["children"].is_array())
            for (json& c : (*at)["children"])
                if (c.is_object() && c.value("name", std::string("GameObject")) == head) {
                    next = &c;
                    break;
                }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

}  // namespace

std::optional<json> contentTemplateJson(const std::string& name, std::string& error) {
    auto j = readContentJson("templates/" + name + ".json", error);
    if (!j) return std::nullopt;
    return j;
}

const json* TemplateWriter::templateJson(const std::string& name, const std::string& where) {
    auto it = cache_.find(name);
    // Failures are cached as empty entries as well, so a bad template is reported at its first use
    // and later uses get null quietly.
    if (it == cache_.end()) {
        std::string e;
        std::optional<json> j = source_ ? source_(name, e) : std::nullopt;
        if (!j)
            error(where + ": no template \"" + name + "\"" + (e.empty() ? "" : " (" + e + ")"));
        else if (!j->is_object()) {
            error(where + ": template \"" + name + "\" is not a JSON object");
            j.reset();
        }
        it = cache_.emplace(name, std::move(j)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::optional<json> TemplateWriter::write(const json& placement, const std::string& path) {
    std::vector<std::string> placing;
    return write(placement, path, placing);
}

std::optional<json> TemplateWriter::write(const json& placement, const std::string& path,
                                          std::vector<std::string>& placing) {
    const std::string where = "object \"" + path + "\"";
    if (!placement.is_object() || !placement.value("template", json()).is_string()) {
        error(where + ": \"template\" must name a template");
        return std::nullopt;
    }
    const std::string name = placement["template"].get<std::string>();
    // `placing` holds the templates now being written, not all used so far, so the same template
    // may appear twice side by side. The depth limit also stops long chains in which no name
    // repeats.
    if (std::find(placing.begin(), placing.end(), name) != placing.end() ||
        int(placing.size()) >= kMaxDepth) {
        error(where + ": template \"" + name + "\" is placed inside itself");
        return std::nullopt;
    }
    const json* source = templateJson(name, where);
    if (!source) return std::nullopt;
    // Works on a copy, since the cached template serves other placements too.
    json out = *source;
    if (placement.contains("with")) {
        // Parameters go in before children are written, so they reach nested placements and
        // repeats: "count": "{n}" must be a number by the time the repeat is expanded. They also
        // fill any "{i}" meant for a repeat if "with" has a value of that name.
        if (placement["with"].is_object())
            substitute(out, placement["with"]);
        else
            error(where + ": with: expected {\"name\": value} for the template's \"{name}\"");
    }
    // Must come before nested templates are written: a "./" in a nested placement's overrides
    // means this template's root, while the nested template's own references get its own path.
    rebaseReferences(out, path);
    placing.push_back(name);
    // The path stays the same because both templates describe the same root object.
    if (out.contains("template")) {
        // A template that is itself a placement of another, with its own overrides.
        auto inner = write(out, path, placing);
        if (!inner) {
            // Each push needs its pop on the way out, or a later sibling using this template would
            // be taken for a placement inside itself.
            placing.pop_back();
            return std::nullopt;
        }
        out = std::move(*inner);
    } else {
        writeChildren(out, path, placing);
    }
    // Applied after the inner template, so the outermost placement has the last word. Each value
    // is replaced whole: a given "position" replaces both coordinates.
    for (std::string_view key : kObjectKeys)
        if (placement.contains(key)) out[std::string(key)] = placement[std::string(key)];
    // Overrides wait until the children are written, so their paths can reach objects that come
    // from nested templates.
    if (placement.contains("overrides")) {
        if (placement["overrides"].is_object())
            applyOverrides(out, placement["overrides"], path, placing);
        else
            error(where + ": overrides: expected {\"Class\": {fields}} or {\"Child\": {...}}");
    }
    // Parts go in last, so the placement's overrides do not touch components and children that it
    // adds itself.
    addParts(out, placement, path, placing);
    placing.pop_back();
    return out;
}

json TemplateWriter::writeScene(const json& scene) {
    json out = scene;
    // A scene without an object list is returned unchanged and without a message here.
    if (!out.is_object() || !out.contains("objects") || !out["objects"].is_array()) return out;
    json holder = json::object();
    // The scene's objects are treated as the children of a nameless holder, so paths begin with
    // the name of a root object.
    holder["children"] = std::move(out["objects"]);
    std::vector<std::string> placing;
    writeChildren(holder, "", placing, true);
    // List fields' repeats, as the loader expands them when it sets the fields.
    std::function<void(json&, const std::string&)> lists = [&](json& o, const std::string& path) {
        if (!o.is_object()) return;
        const std::string at = path.empty() ? o.value("name", std::string("?"))
                                            : path + "/" + o.value("name", std::string("?"));
        // Replaces each list field with its expanded form. The path built here serves only the
        // error messages.
        if (o.contains("components") && o["components"].is_array())
            for (json& c : o["components"])
                if (c.is_object())
                    for (auto& [key, value] : c.items())
                        if (value.is_array() && key != "children")
                            value = expandRepeats(value,
                                                  "object \"" + at + "\": field \"" + key + "\"");
        if (o.contains("children") && o["children"].is_array())
            for (json& k : o["children"]) lists(k, at);
    };
    for (json& o : holder["children"]) lists(o, "");
    out["objects"] = std::move(holder["children"]);
    return out;
}

void TemplateWriter::writeChildren(json& object, const std::string& path,
                                   std::vector<std::string>& placing, bool interfaceOnly) {
    if (!object.is_object() || !object.contains("children")) return;
    if (!object["children"].is_array()) return;  // the object loader names this fault
    json written = json::array();
    // Repeats are expanded first, so that a name like "Slot{i}" is already "Slot0" when it becomes
    // part of the path.
    for (json& child : expandRepeats(object["children"], "object \"" + path + "\"")) {
        const std::string name = child.is_object() && child.value("name", json()).is_string()
                                     ? child["name"].get<std::string>()
                                     : std::string("GameObject");
        const std::string childPath = path.empty() ? name : path + "/" + name;
        const bool placed = child.is_object() && child.contains("template");
        const bool interface = placed && child["template"].is_string() &&
                               child["template"].get<std::string>().starts_with("ui/");
        if (placed && (interface || !interfaceOnly)) {
            // A placement that could not be written is left out; its siblings stay.
            if (auto w = write(child, childPath, placing)) written.push_back(std::move(*w));
            continue;
        }
        // With interfaceOnly, a game template's placement is kept as it stands, its own children
        // included. Plain objects are still entered, since an interface template may be placed
        // deeper down.
        if (!placed) writeChildren(child, childPath, placing, interfaceOnly);
        written.push_back(std::move(child));
    }
    object["children"] = std::move(written);
}

void TemplateWriter::addParts(json& object, const json& from, const std::string& path,
                              std::vector<std::string>& placing) {
    const std::string where = "object \"" + path + "\"";
    if (from.contains("components")) {
        if (!from["components"].is_array()) {
            error(where + ": components: expected an array");
        } else {
            if (!object.contains("components")) object["components"] = json::array();
            // Components are appended, never merged: adding a class the object already has gives
            // it a second component of that class.
            for (const json& c : from["components"]) object["components"].push_back(c);
        }
    }
    if (from.contains("children")) {
        if (!from["children"].is_array()) {
            error(where + ": children: expected an array");
        } else {
            // The new children are written in a holder of their own, because those already in
            // `object` have been written.
            json extra = json::object();
            extra["children"] = from["children"];
            writeChildren(extra, path, placing);
            if (!object.contains("children")) object["children"] = json::array();
            for (json& c : extra["children"]) object["children"].push_back(std::move(c));
        }
    }
}

void TemplateWriter::applyOverrides(json& object, const json& overrides, const std::string& path,
                                    std::vector<std::string>& placing) {
    const std::string where = "object \"" + path + "\"";
    for (auto& [key, value] : overrides.items()) {
        if (key == "components" || key == "children") continue;  // added below
        if (isObjectKey(key)) {
            object[key] = value;
            continue;
        }
        json* component = nullptr;
        // A component is looked for before a child, so a class name wins over a child of the same
        // name. With several components of one class, the first is changed.
        if (object.contains("components") && object["components"].is_array())
            for (json& c : object["components"])
                if (c.is_object() && c.value("type", std::string()) == key) {
                    component = &c;
                    break;
                }
        if (component) {
            if (!value.is_object()) {
                error(where + ": overrides: " + key + ": expected an object of fields");
                continue;
            }
            // Fields not named keep the template's values; a named field is replaced whole, lists
            // included.
            for (auto& [field, v] : value.items()) (*component)[field] = v;
            continue;
        }
        json* child = findChild(object, key);
        if (!child) {
            error(where + ": overrides: no component or child \"" + key + "\"");
            continue;
        }
        if (!value.is_object()) {
            error(where + ": overrides: " + key + ": expected an object");
            continue;
        }
        // The child's value follows the same rules, so it may set object values, change
        // components, reach further down or add parts.
        applyOverrides(*child, value, path + "/" + key, placing);
    }
    // Added after the loop, so no key above can match a component or child that this same override
    // adds.
    addParts(object, overrides, path, placing);
}

// Returns a new list in which each "repeat" entry is replaced by its copies, in order. A faulty
// entry is reported and skipped while the others stay, and a value that is not a list gives an
// empty list.
json TemplateWriter::expandRepeats(const json& list, const std::string& where) {
    json out = json::array();
    if (!list.is_array()) return out;
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("repeat")) {
            out.push_back(entry);
            continue;
        }
        const json& repeat = entry["repeat"];
        // Each read checks for an object first, because value() throws on other JSON types; a
        // wrong "repeat" thus reaches the error message below.
        const json rows = repeat.is_object() ? repeat.value("rows", json()) : json();
        const bool rowsOk =
            rows.is_null() ||
            (rows.is_array() &&
             std::all_of(rows.begin(), rows.end(), [](const json& r) { return r.is_object(); }));
        // -1 stands for no usable count and fails the range test. An explicit "count" takes the
        // place of the number of rows and may be smaller: three rows with a count of 2 give two
        // copies.
        long long count = rows.is_array() ? static_cast<long long>(rows.size()) : -1;
        if (repeat.is_object() && repeat.contains("count"))
            count = repeat["count"].is_number_integer() ? repeat["count"].get<long long>() : -1;
        const json index = repeat.is_object() ? repeat.value("index", json("i")) : json();
        const json from = repeat.is_object() ? repeat.value("from", json(0)) : json();
        if (!repeat.is_object() || !rowsOk || !index.is_string() || !from.is_number_integer() ||
            count < 0 || count > kMaxRepeat ||
            (rows.is_array() && count > static_cast<long long>(rows.size()))) {
            error(where + ": repeat: expected {\"count\": 0-" + std::to_string(kMaxRepeat) +
                  "} or {\"rows\": [{...}]} (with \"index\" a name and \"from\" a whole number, "
                  "and no more copies than rows)");
            continue;
        }
        // With "each", one round adds several entries side by side: two entries and a count of 3
        // give six, round by round. Without it, the entry itself is the pattern.
        const bool group = entry.contains("each");
        if (group && !entry["each"].is_array()) {
            error(where + ": repeat: \"each\" expected a list of objects");
            continue;
        }
        for (long long k = 0; k < count; ++k) {
            json params = rows.is_array() ? rows[static_cast<std::size_t>(k)] : json::object();
            // Set after the row's values, so the index wins over a row value of the same name.
            // With "from" 1 and a count of 3 it runs 1, 2, 3.
            params[index.get<std::string>()] = from.get<long long>() + k;
            json copy = group ? entry["each"] : entry;
            // Without this the copy would still count as a repeat when its list is expanded again.
            if (!group) copy.erase("repeat");
            // Reaches everything inside the copy, including repeats further down. Those need
            // another index name, or the outer index fills their expressions first.
            substitute(copy, params);
            if (group)
                for (json& e : copy) out.push_back(std::move(e));
            else
                out.push_back(std::move(copy));
        }
    }
    return out;
}

}  // namespace eb
