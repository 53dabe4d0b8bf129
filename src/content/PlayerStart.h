#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// Marks where the warrior starts a level. The warrior places itself from its own table of
// start positions; the marker is what the level tools read to check that each layout agrees
// with that table. It has no behaviour of its own.
class PlayerStart final : public Component {
public:
    static void describe(ComponentRegistry& r);
};

}  // namespace eb
