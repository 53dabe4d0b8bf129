#include "platform/Registry.h"

namespace eb {

// Every component class of this folder, by the name content uses.
void registerEnemyComponents(ComponentRegistry& r) { (void)r; }

}  // namespace eb
