#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;

// An effect that removes itself after the time its content gives.
class TimedRemoval : public Component {
public:
    static void describe(ComponentRegistry& r);

    float destroyTimer = 1.0f;  // seconds before removal

    void start() override;

private:
    Routine removeAfterTimer();
};

}  // namespace eb
