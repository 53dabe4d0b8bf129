/*
 * Decides whether the level is paused; a filled levelPaused slot overrides the level interface
 * completely.
 */
#include "game/RunHooks.h"

namespace eb {

bool RunHooks::isLevelPaused() {
    if (levelPaused) return levelPaused();
    return levelInterfacePaused && levelInterfacePaused();
}

}  // namespace eb
