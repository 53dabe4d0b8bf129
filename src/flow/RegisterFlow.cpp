/*
 * Names the flow components as template arguments of a single describeAll call, which is given the
 * registry; a class left out of that list is not registered from here.
 */
#include "flow/ControlsMenu.h"
#include "flow/HubMenu.h"
#include "flow/LevelMapGifts.h"
#include "flow/LevelSelect.h"
#include "flow/LoadingRouter.h"
#include "flow/PlayerDataMenu.h"
#include "flow/SaveProblemNotice.h"
#include "flow/Tips.h"
#include "flow/TitleMenu.h"
#include "flow/VolumeSliders.h"
#include "platform/Registry.h"

namespace eb {

// Every component class of this folder.
void registerFlowComponents(ComponentRegistry& r) {
    describeAll<LoadingRouter, SaveProblemNotice, LevelSelect, LevelMapGifts, HubMenu, TitleMenu,
                ControlsMenu, PlayerDataMenu, Tips, VolumeSliders>(r);
}

}  // namespace eb
