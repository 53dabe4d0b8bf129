#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// Tells the player that progress is not being saved: the save file cannot be used (it is left
// untouched for the session), or writing it failed (a full or failing disk). The game plays
// on from memory either way; the notice comes once for each such problem, as soon as it
// arises, in the scenes that carry one (the opening screen and the hub).
class SaveProblemNotice : public Component {
public:
    static void describe(ComponentRegistry& r);

    ObjRef _notice;  // the notice panel, hidden in the content

    void start() override;
    void update() override;
};

}  // namespace eb
