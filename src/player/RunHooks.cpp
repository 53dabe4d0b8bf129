#include "player/RunHooks.h"

#include "run/GPMenu.h"

namespace eb {

bool RunHooks::isLevelPaused() {
    if (levelPaused) return levelPaused();
    GPMenu* menu = GPMenu::instance.get();
    return menu && menu->pauseStatus;
}

}  // namespace eb
