#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The lines of the first level's controls help, told the way the player plays: the touch
// controls while the last input was a touch, the keys as bound (controls.json) once a key or
// gamepad button was used. Key lines name controls in braces ("{Jump}: jump"); each becomes
// the control's first keys ("Space / W").
class ControlsHelp : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr std::size_t kKeysShown = 2;  // keys named for one control

    std::vector<Ref<Label>> lines;
    std::vector<std::string> touchTexts;  // one for each line
    std::vector<std::string> keyTexts;

    void start() override;
    void update() override;

    // `text` with every "{Control}" replaced by that control's keys; unknown names are kept.
    static std::string withKeys(const std::string& text,
                                const std::map<std::string, std::vector<std::string>>& keys);

private:
    void show(Input::Device device);

    std::map<std::string, std::vector<std::string>> keys;
    std::optional<Input::Device> shownFor;
};

}  // namespace eb
