#include "platform/Registry.h"
#include "run/ControlsHelp.h"
#include "run/FinishMenuOpener.h"
#include "run/LevelFinish.h"
#include "run/LevelHud.h"
#include "run/RaceGhost.h"
#include "run/ShowAfterDelay.h"

namespace eb {

// Every component class of this folder.
void registerRunComponents(ComponentRegistry& r) {
    describeAll<ControlsHelp, LevelHud, LevelFinish, FinishMenuOpener, ShowAfterDelay, RaceGhost>(
        r);
}

}  // namespace eb
