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
// controls while the last input was a touch, the keys as bound (controls.json) once a key was
// used, the gamepad's buttons by what is printed on them once a gamepad was. Key and gamepad
// lines name controls in braces ("{Jump}: jump"); each becomes the control's first keys
// ("Space / W") or buttons ("A", "Cross").
class ControlsHelp : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr std::size_t kKeysShown = 2;  // keys named for one control

    std::vector<Ref<Label>> lines;
    std::vector<std::string> touchTexts;  // one for each line
    std::vector<std::string> keyTexts;
    std::vector<std::string> padTexts;  // "{Jump}" becomes the buttons, by the pad's layout

    void start() override;
    void update() override;

    // `text` with every "{Control}" replaced by that control's keys; unknown names are kept.
    static std::string withKeys(const std::string& text,
                                const std::map<std::string, std::vector<std::string>>& keys);
    // `text` with every "{Control}" replaced by the gamepad buttons that work it on `layout`.
    static std::string withPadButtons(const std::string& text,
                                      const std::map<std::string, std::vector<std::string>>& pad,
                                      const std::string& layout);

private:
    void show(Input::Device device);

    std::map<std::string, std::vector<std::string>> keys;
    std::map<std::string, std::vector<std::string>> pad;  // control -> gamepad buttons
    std::optional<Input::Device> shownFor;
    std::string shownLayout;  // of the gamepad the lines were told for
};

}  // namespace eb
