#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// The finish zone behind the finish door. The first zone of a scene registers itself; when
// the warrior walks in, `isFinish` stays set for the rest of the scene and the warrior's next
// physics step runs its level finish.
class FinishTrigger : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<FinishTrigger> instance;

    bool isFinish = false;

    void awake() override;
    void start() override;
    void onTriggerEnter(BoxCollider2D& other) override;
};

}  // namespace eb
