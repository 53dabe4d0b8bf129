#include "enemies/BossFightStatus.h"

namespace eb {

void BossFightStatus::awake() {
    if (!instance) instance = gameObject().getComponentRef<BossFightStatus>();
}

bool BossFightStatus::finished() {
    BossFightStatus* fight = instance.get();
    return fight && fight->isFinisBoss;
}

}  // namespace eb
