#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The menu of the opening screen: on to the hub, the settings panel with the two volume
// sliders, the maker's store page and quitting. Its sound source follows the effect volume.
class TitleMenu : public Component {
public:
    static void describe(ComponentRegistry& r);

    ObjRef _tConfigMenu;  // settings panel
    std::string clickClip;

    void start() override;
    void update() override;

    void PublicMenu();
    void TabConfigMenu();
    void TabConfigMenuClose();
    void Exit();
    void OpenMoreAps();

private:
    void click() const;
};

}  // namespace eb
