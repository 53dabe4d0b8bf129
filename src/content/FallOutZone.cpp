#include "content/FallOutZone.h"

#include "platform/Physics.h"

namespace eb {

void FallOutZone::awake() {
    gameObject().tag = "Bottom";
    for (const auto& c : gameObject().components())
        if (auto* box = dynamic_cast<BoxCollider2D*>(c.get())) box->setTrigger(true);
}

}  // namespace eb
