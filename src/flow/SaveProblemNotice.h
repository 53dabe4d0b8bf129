#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// Tells the player, once a session, that progress cannot be saved: the save file could not be
// opened (or is a folder or a pipe) and is left untouched, so the game keeps its progress only
// until it closes. The opening screen and the hub carry one.
class SaveProblemNotice : public Component {
public:
    static void describe(ComponentRegistry& r);

    ObjRef _notice;  // the notice panel, hidden in the content

    void start() override;
};

}  // namespace eb
