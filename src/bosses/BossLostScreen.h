#pragma once

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The lost screen of a boss fight: writes the warrior's name a moment after it opens. Its
// buttons (replay, hub) are the fight interface's.
class BossLostScreen : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kNameSeconds = 1.0;  // opening to writing the name

    Ref<Label> playerName;

    void start() override;

private:
    Routine writePlayerNameAfterDelay();
};

}  // namespace eb
