#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

// An effect that removes itself one second after it appears.
class Destroy : public Component {
public:
    static constexpr double kLifetime = 1.0;  // seconds

    void start() override;

private:
    Routine DestroyObject();
};

}  // namespace eb
