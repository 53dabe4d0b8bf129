/*
 * Turns the controls JSON into a ControlScheme and answers lookups on it. load parses a file and
 * hands it to fromJson, which fills the scheme section by section: the control names come first,
 * because axes, keys, gamepad and menu entries are checked against them, and the axes come before
 * the gamepad sticks, which name axes. A faulty entry adds a message to the error list and is
 * skipped, so the rest still counts. current keeps one scheme for the whole process, loaded on
 * first use unless setCurrent has put one there already.
 */
#include "platform/ControlScheme.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/ContentRoot.h"
#include "platform/Utf8.h"
#include "platform/sdl/KeyNames.h"

namespace eb {

namespace {

using nlohmann::json;

// Reads `section` of `j` as an object of name -> control name, keeping the entries whose control
// `known` accepts.
std::map<std::string, std::string> readNames(const json& j, const std::string& section,
                                             const char* what,
                                             const std::function<bool(const std::string&)>& known,
                                             std::vector<std::string>& errors) {
    std::map<std::string, std::string> out;
    // A missing section is no fault: the result is empty and no message is added.
    if (!j.contains(section)) return out;
    const json& list = j[section];
    if (!list.is_object()) {
        errors.push_back("\"" + section + "\" must be an object of name: " + what);
        return out;
    }
    for (const auto& [name, value] : list.items()) {
        if (!value.is_string()) {
            errors.push_back(section + "." + name + ": must be the name of " + what);
            continue;
        }
        const std::string target = value.get<std::string>();
        if (!known(target)) {
            errors.push_back(section + "." + name + ": no " + what + " called \"" + target + "\"");
            continue;
        }
        out[name] = target;
    }
    return out;
}

// A name from a file, quoted for a message: a hostile file's name may be any length.
std::string quotedName(const std::string& name) {
    constexpr std::size_t kShown = 24;  // characters
    // Repaired before it is cut, so that the cut and the length comparison below work on the same
    // text; the dots appear only when something was cut off.
    const std::string fair = repairUtf8(name);
    const std::string_view start = utf8Prefix(fair, kShown);
    return "\"" + std::string(start) + (start.size() < fair.size() ? "...\"" : "\"");
}

// A menu control is a name of its own: a game control's name would press menus while playing.
bool menuControlName(const ControlScheme& s, const std::string& name) {
    // An empty name is refused too. The answer depends on the controls read so far, so they must
    // be complete before the menu is read.
    return !name.empty() && !s.has(name);
}

// Adds the menu section to `s`, whose game controls must already be filled in. A fault among the
// keys does not keep the gamepad part from being read.
void readMenu(const json& menu, ControlScheme& s, std::vector<std::string>& errors) {
    if (!menu.is_object()) {
        errors.push_back("\"menu\" must be an object of keys and gamepad");
        return;
    }
    if (menu.contains("keys")) {
        if (!menu["keys"].is_object()) {
            errors.push_back("menu.keys must be an object of menu control: [key names]");
        } else {
            for (const auto& [control, list] : menu["keys"].items()) {
                if (!menuControlName(s, control)) {
                    errors.push_back("menu.keys: \"" + control + "\" is a game control");
                    continue;
                }
                // A list of strings always gives a result, so a control whose keys are all unknown
                // is still entered, with no keys; a value of another shape leaves no entry.
                if (auto kept = ControlScheme::keyList(control, list, errors))
                    s.menu.keys[control] = std::move(*kept);
            }
        }
    }
    if (!menu.contains("gamepad")) return;
    const json& pad = menu["gamepad"];
    if (!pad.is_object()) {
        errors.push_back("menu.gamepad must be an object of buttons and sticks");
        return;
    }
    auto menuName = [&s](const std::string& c) { return menuControlName(s, c); };
    s.menu.padButtons = readNames(pad, "buttons", "menu control", menuName, errors);
    if (!pad.contains("sticks")) return;
    if (!pad["sticks"].is_object()) {
        errors.push_back("menu.gamepad.sticks must be an object of axis: {negative, positive}");
        return;
    }
    for (const auto& [axis, a] : pad["sticks"].items()) {
        // The order of the tests matters: [] on a const json object must not be given a missing
        // key, so contains comes first. `shaped` in turn guards the get calls below, which throw
        // on a value that is not a string.
        const bool shaped = a.is_object() && a.contains("negative") && a["negative"].is_string() &&
                            a.contains("positive") && a["positive"].is_string();
        if (!shaped || !menuName(a["negative"].get<std::string>()) ||
            !menuName(a["positive"].get<std::string>())) {
            errors.push_back("menu.gamepad.sticks." + axis +
                             ": must name two menu controls as {\"negative\", \"positive\"}");
            continue;
        }
        s.menu.padSticks[axis] = {axis, a["negative"].get<std::string>(),
                                  a["positive"].get<std::string>()};
    }
}

// Empty until a scheme is loaded or set. As a static inside a function it is built on the first
// call, so it can be used whatever order the program's globals are built in.
std::optional<ControlScheme>& currentSlot() {
    static std::optional<ControlScheme> scheme;
    return scheme;
}

}  // namespace

// Sorts each name into kept, unknown, repeated or over the limit, and counts the last three
// instead of reporting them at once, so a huge list costs at most three messages. An empty vector
// means a proper list with nothing usable in it, while nullopt means the value was no list of
// strings.
std::optional<std::vector<std::string>> ControlScheme::keyList(const std::string& control,
                                                               const json& list,
                                                               std::vector<std::string>& errors) {
    // all_of is true for an empty array, so [] is accepted and gives a control without keys.
    const bool names = list.is_array() && std::all_of(list.begin(), list.end(),
                                                      [](const json& k) { return k.is_string(); });
    if (!names) {
        errors.push_back("keys." + control + ": must be a list of key names");
        return std::nullopt;
    }
    std::vector<std::string> kept;
    std::size_t unknown = 0, repeated = 0, over = 0;
    std::string firstUnknown, firstRepeated;
    for (const json& k : list) {
        // get_ref throws unless the value holds a string, which the check above has settled; it
        // spares a copy of each name.
        const std::string& name = k.get_ref<const std::string&>();
        // The order of these tests decides what a name counts as: a repeat of a kept key is a
        // repeat even when the list is full, and only a known, new name can go over the limit.
        // With A, B, A, C, D, E, all known, the list keeps A, B, C and D and counts one repeat and
        // one over.
        if (!isKeyName(name)) {
            if (unknown++ == 0) firstUnknown = name;
        } else if (std::find(kept.begin(), kept.end(), name) != kept.end()) {
            if (repeated++ == 0) firstRepeated = name;
        } else if (kept.size() == kMaxKeysPerControl) {
            ++over;
        } else {
            kept.push_back(name);
        }
    }
    const std::string where = "keys." + control + ": ";
    // `n` includes the first name, which the message shows itself: 3 unknown names add " and 2
    // more unknown names", a single one adds nothing.
    auto more = [](std::size_t n, const char* what) {
        return n > 1 ? " and " + std::to_string(n - 1) + " more " + what : std::string();
    };
    if (unknown > 0)
        errors.push_back(where + "no key called " + quotedName(firstUnknown) +
                         more(unknown, "unknown names"));
    if (repeated > 0)
        errors.push_back(where + quotedName(firstRepeated) + " is listed more than once" +
                         more(repeated, "repeats"));
    if (over > 0)
        errors.push_back(where + "more than " + std::to_string(kMaxKeysPerControl) +
                         " keys; the first " + std::to_string(kMaxKeysPerControl) + " count, " +
                         std::to_string(over) + " more are left out");
    return kept;
}

// Takes the buttons from the caller's bindings and the triggers from the scheme itself. Buttons go
// first, so when `most` cuts the list short the triggers are the first to go.
std::string ControlScheme::padButtonNames(
    const std::string& control, const std::map<std::string, std::vector<std::string>>& buttons,
    const std::string& layout, std::size_t most) const {
    auto labels = padLabels.find(layout);
    // If even the default layout has no labels, labelOf gives back the button's own name, as it
    // does for a button its layout does not label.
    if (labels == padLabels.end()) labels = padLabels.find(kDefaultPadLayout);
    std::vector<std::string> names;
    auto labelOf = [&](const std::string& button) {
        if (labels == padLabels.end()) return button;
        auto label = labels->second.find(button);
        return label == labels->second.end() ? button : label->second;
    };
    if (auto own = buttons.find(control); own != buttons.end())
        for (const auto& button : own->second)
            if (names.size() < most) names.push_back(labelOf(button));
    for (const auto& [trigger, c] : padTriggers)
        if (c == control && names.size() < most) names.push_back(labelOf(trigger));
    std::string out;
    // The separator goes in front of every name but the first: "A" and "RT" become "A / RT".
    for (const auto& n : names) out += (out.empty() ? "" : " / ") + n;
    return out.empty() ? "-" : out;
}

// Only `keys` is keyed by control, so it gets a map lookup; the other two maps are keyed by button
// or stick and have to be walked. A control counts even if its key list is empty.
bool ControlScheme::Menu::has(std::string_view control) const {
    if (keys.find(std::string(control)) != keys.end()) return true;
    for (const auto& [button, c] : padButtons)
        if (c == control) return true;
    for (const auto& [stick, a] : padSticks)
        if (a.negative == control || a.positive == control) return true;
    return false;
}

// Searches the list in turn, which keeps the file's order. fromJson relies on this both to spot
// repeats and to check the names in later sections.
bool ControlScheme::has(std::string_view control) const {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// The pointer leads into `axes` and holds only until that vector changes. In a scheme from
// fromJson at most one axis can match, as a second claim on a control is refused there.
const ControlScheme::Axis* ControlScheme::axisSteeredBy(std::string_view control) const {
    for (const Axis& a : axes)
        if (a.negative == control || a.positive == control) return &a;
    return nullptr;
}

// Looks for the axis by its own name, not by a control; the pointer is as short-lived as that of
// axisSteeredBy.
const ControlScheme::Axis* ControlScheme::axis(std::string_view name) const {
    for (const Axis& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

// Gives up early only when the root is not an object; any other fault costs just its own entry or
// section. `errors` is only added to, so messages already in it stay.
ControlScheme ControlScheme::fromJson(const json& j, std::vector<std::string>& errors) {
    ControlScheme s;
    if (!j.is_object()) {
        errors.push_back("the controls must be a JSON object");
        return s;
    }
    // Without this list the reading goes on with no control names, so each axis, key list and
    // gamepad button given below is reported as well, while menu, rumble and labels can still be
    // read.
    if (!j.contains("controls") || !j["controls"].is_array()) {
        errors.push_back("\"controls\" must be a list of control names");
    } else {
        for (const auto& c : j["controls"]) {
            if (!c.is_string() || c.get<std::string>().empty()) {
                errors.push_back("controls: " + c.dump() + " is not a control name");
                continue;
            }
            const std::string name = c.get<std::string>();
            if (s.has(name)) {
                errors.push_back("controls: \"" + name + "\" is listed twice");
                continue;
            }
            s.controls.push_back(name);
        }
    }
    auto isControl = [&s](const std::string& c) { return s.has(c); };

    if (j.contains("axes")) {
        if (!j["axes"].is_object()) {
            errors.push_back("\"axes\" must be an object of axis: {negative, positive}");
        } else {
            for (const auto& [name, a] : j["axes"].items()) {
                Axis axis{name, "", ""};
                const bool shaped = a.is_object() && a.contains("negative") &&
                                    a["negative"].is_string() && a.contains("positive") &&
                                    a["positive"].is_string();
                if (shaped) {
                    axis.negative = a["negative"].get<std::string>();
                    axis.positive = a["positive"].get<std::string>();
                }
                // An entry of the wrong shape leaves both names empty. The two controls must
                // differ, since one control cannot pull its axis both ways.
                if (!shaped || !s.has(axis.negative) || !s.has(axis.positive) ||
                    axis.negative == axis.positive) {
                    errors.push_back("axes." + name +
                                     ": must name two different controls as "
                                     "{\"negative\": ..., \"positive\": ...}");
                    continue;
                }
                // Keeps axisSteeredBy to a single answer. A json object is walked in key order,
                // not file order, so the first name in that order wins: with Horizontal on Left
                // and Right, a Vertical on Left and Up is left out.
                if (s.axisSteeredBy(axis.negative) || s.axisSteeredBy(axis.positive)) {
                    errors.push_back("axes." + name + ": a control steers one axis only");
                    continue;
                }
                s.axes.push_back(std::move(axis));
            }
        }
    }

    if (j.contains("keys")) {
        if (!j["keys"].is_object()) {
            errors.push_back("\"keys\" must be an object of control: [key names]");
        } else {
            for (const auto& [control, list] : j["keys"].items()) {
                if (!s.has(control)) {
                    errors.push_back("keys: no control called \"" + control + "\"");
                    continue;
                }
                if (auto kept = keyList(control, list, errors)) s.keys[control] = std::move(*kept);
            }
        }
    }

    if (j.contains("gamepad")) {
        const json& pad = j["gamepad"];
        if (!pad.is_object()) {
            errors.push_back("\"gamepad\" must be an object of buttons, sticks and triggers");
        } else {
            s.padButtons = readNames(pad, "buttons", "control", isControl, errors);
            // A stick drives a whole axis, so its value is checked against the axes accepted
            // above; an axis that was left out takes its stick entry with it.
            s.padSticks = readNames(
                pad, "sticks", "axis", [&s](const std::string& a) { return s.axis(a) != nullptr; },
                errors);
            s.padTriggers = readNames(pad, "triggers", "control", isControl, errors);
        }
    }
    if (j.contains("menu")) readMenu(j["menu"], s, errors);
    if (j.contains("rumble")) {
        const json& list = j["rumble"];
        if (!list.is_object()) {
            errors.push_back("\"rumble\" must be an object of name: {strength, seconds}");
        } else {
            for (const auto& [name, r] : list.items()) {
                // A missing member yields the default, a null, which is not a number, so it fails
                // here without a throw. is_object has to come first because value throws on
                // anything else.
                const bool shaped = r.is_object() && r.value("strength", json()).is_number() &&
                                    r.value("seconds", json()).is_number();
                // -1 marks a badly shaped entry, so the range check below refuses it together with
                // numbers out of range.
                const float strength = shaped ? r["strength"].get<float>() : -1.0f;
                const double seconds = shaped ? r["seconds"].get<double>() : -1.0;
                // Negating the accepted range also refuses NaN, for which every comparison is
                // false. Both ends belong to the range: 5 seconds pass, 5.1 do not.
                if (!(strength >= 0.0f && strength <= 1.0f && seconds >= 0.0 && seconds <= 5.0)) {
                    errors.push_back("rumble." + name +
                                     ": needs a strength from 0 to 1 and seconds from 0 to 5");
                    continue;
                }
                s.rumbles[name] = {strength, seconds};
            }
        }
    }
    if (j.contains("gamepadLabels")) {
        const json& layouts = j["gamepadLabels"];
        if (!layouts.is_object()) {
            errors.push_back("\"gamepadLabels\" must be an object of layout: {button: label}");
        } else {
            // The layout's name serves as the section, so messages start with "layout.button".
            for (const auto& [layout, labels] : layouts.items())
                s.padLabels[layout] = readNames(
                    layouts, layout, "label", [](const std::string& l) { return !l.empty(); },
                    errors);
        }
    }
    return s;
}

ControlScheme ControlScheme::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        spdlog::error("{}: cannot open the file; no key or gamepad controls the game",
                      file.string());
        return {};
    }
    // The false turns exceptions off: a syntax error gives a discarded value, tested next, instead
    // of a throw.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        spdlog::error("{}: not JSON; no key or gamepad controls the game", file.string());
        return {};
    }
    std::vector<std::string> errors;
    ControlScheme s = fromJson(j, errors);
    for (const auto& e : errors) spdlog::error("{}: {}; left out", file.string(), e);
    return s;
}

// Keeps whatever the first load gave, even an empty scheme from a broken file, so the file is read
// and its faults are logged only once.
const ControlScheme& ControlScheme::current() {
    auto& slot = currentSlot();
    if (!slot) slot = load(contentRoot() / kFileName);
    return *slot;
}

// Called before the first current(), it keeps the controls file from being read at all. Called
// later, references from current() show the new scheme, but pointers into the old one's axes no
// longer hold.
void ControlScheme::setCurrent(ControlScheme scheme) {
    currentSlot() = std::move(scheme);
}

}  // namespace eb
