#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The "Your save" page of the settings: exports the player's data (the save, the controls and
// the options) as one file, a download in the browser, and imports such a file, from the
// browser's file chooser or, on a desktop, from that file in the data folder. What happened is
// told in `message`. A good import reloads the hub from the imported save; a damaged or
// foreign file changes nothing (PlayerDataFile checks it all before writing anything).
class PlayerDataMenu : public Component {
public:
    static void describe(ComponentRegistry& r);

    // Seconds the "imported" message shows before the hub reloads from the new save.
    static constexpr double kReloadSeconds = 1.5;

    ObjRef _page;  // the page shown by Open
    Ref<Label> message;
    std::string clickClip;

    void update() override;

    void Open();
    void Close();
    void ExportPlayerData();
    void ImportPlayerData();

private:
    void click() const;
    void say(const std::string& text);
    void importText(const std::string& text);
    Routine ReloadHub();

    bool waitingForFile_ = false;
};

}  // namespace eb
