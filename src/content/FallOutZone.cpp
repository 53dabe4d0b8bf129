/*
 * Makes an object a fall trigger as it wakes; a box collider added after that keeps its own
 * trigger setting.
 */
#include "content/FallOutZone.h"

#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

void FallOutZone::awake() {
    gameObject().tag = "Bottom";
    for (const auto& c : gameObject().components())
        if (auto* box = dynamic_cast<BoxCollider2D*>(c.get())) box->setTrigger(true);
}

void FallOutZone::describe(ComponentRegistry& r) {
    r.add<FallOutZone>("FallOutZone");
}

}  // namespace eb
