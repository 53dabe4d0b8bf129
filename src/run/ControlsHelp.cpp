/*
 * Rewrites a set of labels to suit the input device last used. The start step loads the bindings
 * and calls update, which compares the device and pad layout last written with the current ones
 * and calls show on a difference. The show step picks a text list and passes key and pad lines
 * through withKeys or withPadButtons, which share one brace scanner and differ only in the lookup
 * they give it.
 */
#include "run/ControlsHelp.h"

#include <functional>
#include <optional>

#include "platform/ControlScheme.h"
#include "platform/Engine.h"
#include "platform/PlayerSettings.h"
#include "platform/Registry.h"

namespace eb {

namespace {

// `text` with each "{Name}" that `named` knows replaced by what it gives.
std::string withNames(const std::string& text,
                      const std::function<std::optional<std::string>(const std::string&)>& named) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        auto name =
            close == std::string::npos ? std::nullopt : named(text.substr(i + 1, close - i - 1));
        // Only one character is copied when there is no closing brace or the name is unknown, so
        // the scan resumes just after the "{". In "{a {Jump}" the first brace stays as text and
        // "{Jump}" is still replaced.
        if (!name) {
            out += text[i++];
            continue;
        }
        // The replacement goes straight to the output and is not scanned again, so braces inside
        // it stay as they are.
        out += *name;
        i = close + 1;
    }
    return out;
}

}  // namespace

std::string ControlsHelp::withKeys(const std::string& text,
                                   const std::map<std::string, std::vector<std::string>>& keys) {
    return withNames(text, [&keys](const std::string& control) -> std::optional<std::string> {
        auto it = keys.find(control);
        if (it == keys.end()) return std::nullopt;
        return PlayerSettings::keyNames(it->second, kKeysShown);
    });
}

std::string ControlsHelp::withPadButtons(const std::string& text,
                                         const std::map<std::string, std::vector<std::string>>& pad,
                                         const std::string& layout) {
    const ControlScheme& scheme = ControlScheme::current();
    return withNames(text, [&](const std::string& control) -> std::optional<std::string> {
        if (!scheme.has(control)) return std::nullopt;
        return scheme.padButtonNames(control, pad, layout, kKeysShown);
    });
}

void ControlsHelp::start() {
    const PlayerSettings settings =
        PlayerSettings::load(Engine::current().services().persistentDataPath);
    keys = settings.keys;
    pad = settings.pad;
    // Nothing has been shown yet, and an empty shownFor differs from every device, so this call
    // always writes the lines.
    update();
}

void ControlsHelp::update() {
    const Input& input = Engine::current().input();
    // The layout matters only while a gamepad is the last device; a layout change during touch or
    // key play rewrites nothing.
    if (shownFor != input.lastDevice() ||
        (input.lastDevice() == Input::Device::Gamepad && shownLayout != input.padLayout()))
        show(input.lastDevice());
}

void ControlsHelp::show(Input::Device device) {
    shownFor = device;
    shownLayout = Engine::current().input().padLayout();
    // Without pad texts, a gamepad player gets the key lines, filled with key names.
    const bool onPad = device == Input::Device::Gamepad && !padTexts.empty();
    const auto& texts = device == Input::Device::Touch ? touchTexts : onPad ? padTexts : keyTexts;
    // Labels beyond the end of the chosen list keep their present text.
    for (std::size_t i = 0; i < lines.size() && i < texts.size(); ++i) {
        Label* l = lines[i].get();
        if (!l) continue;
        l->text = device == Input::Device::Touch ? texts[i]
                  : onPad                        ? withPadButtons(texts[i], pad, shownLayout)
                                                 : withKeys(texts[i], keys);
    }
}

void ControlsHelp::describe(ComponentRegistry& r) {
    r.add<ControlsHelp>("ControlsHelp")
        .field("lines", &ControlsHelp::lines)
        .text("touchTexts", &ControlsHelp::touchTexts)
        .text("keyTexts", &ControlsHelp::keyTexts)
        .field("padTexts", &ControlsHelp::padTexts);
}

}  // namespace eb
