#include "objects/FinishTrigger.h"

#include "platform/Physics.h"

namespace eb {

void FinishTrigger::awake() {
    if (!instance) instance = gameObject().getComponentRef<FinishTrigger>();
}

void FinishTrigger::start() {
    if (!instance) instance = gameObject().getComponentRef<FinishTrigger>();
}

void FinishTrigger::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag == "Player") isFinish = true;
}

}  // namespace eb
