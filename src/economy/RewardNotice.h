#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// The notice that an advert's gold was paid, on the hub and in a level. It stays up until the
// player closes it: shown while the save has it open (`rewardGiveGoldBool`, so a reward paid
// during a scene change or before the game was closed is still told), and closing it marks it
// closed in the save. Sits on an always-shown holder of the notice's window.
class RewardNotice : public Component {
public:
    static void describe(ComponentRegistry& r);

    ObjRef notice;  // the notice's window, hidden until a reward is owed

    void update() override;
    void Close();
};

}  // namespace eb
