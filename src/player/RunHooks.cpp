/*
 * Answers whether the level is paused; a filled levelPaused slot overrides LevelHud.
 */
#include "player/RunHooks.h"

#include "run/LevelHud.h"

namespace eb {

bool RunHooks::isLevelPaused() {
    if (levelPaused) return levelPaused();
    LevelHud* menu = LevelHud::instance.get();
    return menu && menu->pauseStatus;
}

}  // namespace eb
