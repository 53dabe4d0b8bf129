#include "platform/Registry.h"
#include "run/ControlsHelp.h"
#include "run/FinishMenuOpener.h"
#include "run/LevelFinish.h"
#include "run/LevelHud.h"
#include "run/RestartMenuOpener.h"

namespace eb {

// Every component class of this folder.
void registerRunComponents(ComponentRegistry& r) {
    describeAll<ControlsHelp, LevelHud, LevelFinish, FinishMenuOpener, RestartMenuOpener>(r);
}

}  // namespace eb
