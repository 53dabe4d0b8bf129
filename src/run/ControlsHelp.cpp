#include "run/ControlsHelp.h"

#include "platform/Engine.h"
#include "platform/PlayerSettings.h"
#include "platform/Registry.h"

namespace eb {

std::string ControlsHelp::withKeys(const std::string& text,
                                   const std::map<std::string, std::vector<std::string>>& keys) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        auto it =
            close == std::string::npos ? keys.end() : keys.find(text.substr(i + 1, close - i - 1));
        if (it == keys.end()) {
            out += text[i++];
            continue;
        }
        out += PlayerSettings::keyNames(it->second, kKeysShown);
        i = close + 1;
    }
    return out;
}

void ControlsHelp::start() {
    keys = PlayerSettings::load(Engine::current().services().persistentDataPath).keys;
    update();
}

void ControlsHelp::update() {
    Input::Device device = Engine::current().input().lastDevice();
    if (shownFor != device) show(device);
}

void ControlsHelp::show(Input::Device device) {
    shownFor = device;
    const auto& texts = device == Input::Device::Touch ? touchTexts : keyTexts;
    for (std::size_t i = 0; i < lines.size() && i < texts.size(); ++i)
        if (Label* l = lines[i].get())
            l->text = device == Input::Device::Touch ? texts[i] : withKeys(texts[i], keys);
}

void ControlsHelp::describe(ComponentRegistry& r) {
    r.add<ControlsHelp>("ControlsHelp")
        .field("lines", &ControlsHelp::lines)
        .text("touchTexts", &ControlsHelp::touchTexts)
        .text("keyTexts", &ControlsHelp::keyTexts);
}

}  // namespace eb
