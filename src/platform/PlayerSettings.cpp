/*
 * Turns the player's control settings into JSON and back, and moves them between memory and a file
 * in the data folder. Reading starts from the shipped bindings of the current ControlScheme and
 * lays the file over them, so a missing or refused entry leaves a usable value behind. load parses
 * the file and hands it to fromJson, which passes keys, gamepad buttons and touch placements to
 * the helpers below; faults gather in one list of messages that load then logs. save goes the
 * other way, through toJson. The ControlScheme must be in place before settings are read, since
 * control names are checked against it.
 */
#include "platform/PlayerSettings.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>

#include "platform/ControlScheme.h"
#include "platform/SafeWrite.h"
#include "platform/sdl/KeyNames.h"

namespace eb {

namespace {

// Replaces the key lists of the controls the file names; the others keep what `s` already holds. A
// wrong entry costs that entry alone, and reading goes on with the next control.
void readKeys(PlayerSettings& s, const nlohmann::json& keys, std::vector<std::string>& errors) {
    if (!keys.is_object()) {
        errors.push_back("\"keys\" must be an object of control: [key names]");
        return;
    }
    for (const auto& [control, list] : keys.items()) {
        if (!ControlScheme::current().has(control)) {
            errors.push_back("keys: no control called \"" + control + "\"");
            continue;
        }
        // An empty result means the list was refused, and the control then keeps its default keys.
        if (auto kept = ControlScheme::keyList(control, list, errors))
            s.keys[control] = std::move(*kept);
    }
}

// Gamepad buttons as keys are read: known controls, SDL's button names, each button once in the
// whole file (a button works one control), at most kMaxKeysPerControl a control.
void readPad(PlayerSettings& s, const nlohmann::json& pad, std::vector<std::string>& errors) {
    if (!pad.is_object()) {
        errors.push_back("\"gamepad\" must be an object of control: [button names]");
        return;
    }
    // `taken` spans the whole file while `read` holds the new lists apart from s.pad, so that
    // shipped buttons can be weighed against everything the file claims. JSON objects are walked
    // in name order: if controls A and B both list "b", A gets it and B gets an error.
    std::vector<std::string> taken;
    std::map<std::string, std::vector<std::string>> read;
    for (const auto& [control, list] : pad.items()) {
        if (!ControlScheme::current().has(control)) {
            errors.push_back("gamepad: no control called \"" + control + "\"");
            continue;
        }
        // Checked before any get<std::string>(), which throws on another type. A control refused
        // here never enters `read`, so it counts as unnamed and keeps its shipped buttons, less
        // those taken.
        const bool names = list.is_array() && std::all_of(list.begin(), list.end(),
                                                          [](auto& b) { return b.is_string(); });
        if (!names) {
            errors.push_back("gamepad." + control + ": must be a list of button names");
            continue;
        }
        std::vector<std::string> kept;
        for (const auto& b : list) {
            const std::string name = b.get<std::string>();
            if (!isPadButtonName(name)) {
                errors.push_back("gamepad." + control + ": no button called \"" +
                                 name.substr(0, 24) + "\"");
            } else if (std::find(taken.begin(), taken.end(), name) != taken.end()) {
                errors.push_back("gamepad." + control + ": \"" + name + "\" works another control");
            } else if (kept.size() < ControlScheme::kMaxKeysPerControl) {
                // A button past the limit is not marked as taken, so a later control may still
                // claim it.
                kept.push_back(name);
                taken.push_back(name);
            }
        }
        // Stored even when empty: a control given [] ends with no buttons instead of the shipped
        // ones.
        read[control] = std::move(kept);
    }
    // A file that names some controls keeps the shipped buttons of the rest, less those taken.
    for (auto& [control, buttons] : s.pad)
        if (!read.contains(control))
            std::erase_if(buttons, [&](const std::string& b) {
                return std::find(taken.begin(), taken.end(), b) != taken.end();
            });
    // This also adds controls for which the scheme ships no button.
    for (auto& [control, buttons] : read) s.pad[control] = std::move(buttons);
}

// Reads one placement, or gives nothing at the first fault: a good position is lost along with a
// bad scale. Fields left out keep TouchControl's defaults. Values out of range are refused, not
// clamped, so a scale of 5 drops the entry instead of becoming 4.
std::optional<PlayerSettings::TouchControl> readTouch(const std::string& name,
                                                      const nlohmann::json& j,
                                                      std::vector<std::string>& errors) {
    PlayerSettings::TouchControl t;
    auto bad = [&](const std::string& why) {
        errors.push_back("touch." + name + ": " + why);
        return std::nullopt;
    };
    if (!j.is_object()) return bad("must be an object");
    if (j.contains("position")) {
        const auto& p = j["position"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return bad("position must be [x, y]");
        t.position = Vec2{p[0].get<float>(), p[1].get<float>()};
    }
    if (j.contains("scale")) {
        if (!j["scale"].is_number()) return bad("scale must be a number");
        t.scale = j["scale"].get<float>();
        if (t.scale < PlayerSettings::kMinScale || t.scale > PlayerSettings::kMaxScale)
            return bad("scale must be 0.25 to 4");
    }
    if (j.contains("opacity")) {
        if (!j["opacity"].is_number()) return bad("opacity must be a number");
        t.opacity = j["opacity"].get<float>();
        if (t.opacity < 0.0f || t.opacity > 1.0f) return bad("opacity must be 0 to 1");
    }
    return t;
}

}  // namespace

const char* PlayerSettings::touchModeName(TouchMode mode) {
    switch (mode) {
        case TouchMode::Always:
            return "always";
        case TouchMode::Never:
            return "never";
        // Automatic leaves the switch to share the final return, which also answers for a value
        // outside the enum.
        case TouchMode::Automatic:
            break;
    }
    return "automatic";
}

// Compares with touchModeName's own output, so the two directions cannot disagree. A new mode must
// be added to this list too, or its saved name will not read back.
std::optional<PlayerSettings::TouchMode> PlayerSettings::touchModeNamed(const std::string& name) {
    for (TouchMode m : {TouchMode::Automatic, TouchMode::Always, TouchMode::Never})
        if (name == touchModeName(m)) return m;
    return std::nullopt;
}

// With three keys and `most` 2 the label shows the first two; `most` 0 gives "-" as an empty list
// does.
std::string PlayerSettings::keyNames(const std::vector<std::string>& keys, std::size_t most) {
    std::string names;
    for (std::size_t i = 0; i < keys.size() && i < most; ++i)
        names += (names.empty() ? "" : " / ") + keys[i];
    return names.empty() ? "-" : names;
}

PlayerSettings PlayerSettings::defaults() {
    PlayerSettings s;
    s.keys = ControlScheme::current().keys;
    // The scheme lists buttons as button to control; this turns them round, and a control with
    // several buttons collects them in the scheme's order.
    for (const auto& [button, control] : ControlScheme::current().padButtons)
        s.pad[control].push_back(button);
    return s;
}

void PlayerSettings::bindSwapping(std::map<std::string, std::vector<std::string>>& bindings,
                                  const std::string& control, const std::string& binding) {
    std::vector<std::string>& own = bindings[control];
    // A copy, because the last line overwrites the list it comes from. It stays empty when the
    // control had no binding or already had this one first; there is then nothing to swap.
    const std::string given = own.empty() || own.front() == binding ? std::string() : own.front();
    for (auto& [other, list] : bindings) {
        if (other == control) continue;
        auto it = std::find(list.begin(), list.end(), binding);
        if (it == list.end()) continue;
        // With A on [Space, W] and B on [J], binding J to A gives B [Space] and A [J]; W is
        // dropped. If B already listed Space, J would just be erased, so that Space does not
        // appear twice.
        if (!given.empty() && std::find(list.begin(), list.end(), given) == list.end())
            *it = given;
        else
            list.erase(it);
    }
    bindings[control] = {binding};
}

PlayerSettings PlayerSettings::fromJson(const nlohmann::json& j, std::vector<std::string>& errors) {
    PlayerSettings s = defaults();
    if (!j.is_object()) {
        errors.push_back("the settings must be a JSON object");
        return s;
    }
    // Each key is looked for first, because operator[] on a const JSON object must not be given a
    // missing key.
    if (j.contains("fullscreen")) {
        if (j["fullscreen"].is_boolean())
            s.fullscreen = j["fullscreen"].get<bool>();
        else
            errors.push_back("\"fullscreen\" must be true or false");
    }
    if (j.contains("leftHanded")) {
        if (j["leftHanded"].is_boolean())
            s.leftHanded = j["leftHanded"].get<bool>();
        else
            errors.push_back("\"leftHanded\" must be true or false");
    }
    if (j.contains("touchControls")) {
        const auto& m = j["touchControls"];
        // A value that is not a string ends up as an unknown name does: one message, and the
        // default mode stays.
        auto mode = m.is_string() ? touchModeNamed(m.get<std::string>()) : std::nullopt;
        if (mode)
            s.touchMode = *mode;
        else
            errors.push_back("\"touchControls\" must be \"automatic\", \"always\" or \"never\"");
    }
    if (j.contains("keys")) readKeys(s, j["keys"], errors);
    if (j.contains("gamepad")) readPad(s, j["gamepad"], errors);
    if (j.contains("touch")) {
        if (!j["touch"].is_object()) {
            errors.push_back("\"touch\" must be an object of control name: placement");
        } else {
            for (const auto& [name, t] : j["touch"].items())
                if (auto placed = readTouch(name, t, errors)) s.touch[name] = *placed;
        }
    }
    return s;
}

// Writes the full binding lists, not just what differs from the defaults. Once saved, a control
// keeps its bindings even if the shipped ones change.
nlohmann::json PlayerSettings::toJson() const {
    nlohmann::json j;
    j["fullscreen"] = fullscreen;
    j["leftHanded"] = leftHanded;
    j["touchControls"] = touchModeName(touchMode);
    j["keys"] = keys;
    j["gamepad"] = pad;
    j["touch"] = nlohmann::json::object();
    for (const auto& [name, t] : touch) {
        nlohmann::json o;
        // Left out when unset, so that it reads back as unset; readTouch would refuse a null and
        // drop the whole entry.
        if (t.position) o["position"] = {t.position->x, t.position->y};
        o["scale"] = t.scale;
        o["opacity"] = t.opacity;
        j["touch"][name] = o;
    }
    return j;
}

PlayerSettings PlayerSettings::load(const std::filesystem::path& dataDir) {
    std::filesystem::path file = dataDir / kFileName;
    // With an error code these checks do not throw. If the file cannot be examined, the open below
    // decides, and its failure gives the defaults.
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        // A folder or a pipe in that name: opening a pipe would wait for ever.
        spdlog::error("{}: not a regular file; using the default controls", file.string());
        return defaults();
    }
    std::ifstream in(file);
    if (!in) return defaults();
    // The false turns exceptions off: broken text comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        spdlog::error("{}: not JSON; using the default controls", file.string());
        return defaults();
    }
    std::vector<std::string> errors;
    PlayerSettings s = fromJson(j, errors);
    for (const auto& e : errors) spdlog::error("{}: {}", file.string(), e);
    return s;
}

bool PlayerSettings::save(const std::filesystem::path& dataDir) const {
    const std::filesystem::path file = dataDir / kFileName;
    // Text that is not valid UTF-8 is written with replacement characters; the default handler
    // would throw out of save.
    const std::string text =
        toJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    std::string error;
    if (!writeFileSafely(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                         error)) {
        spdlog::error("cannot write the control settings: {}", error);
        return false;
    }
    return true;
}

}  // namespace eb
