/*
 * Shows the layout at the current level index as the object awakes, or logs an error and shows
 * none when that slot is missing or empty.
 */
#include "run/LGInst.h"

#include <spdlog/spdlog.h>

#include "flow/MenuHelpers.h"
#include "state/Base.h"

namespace eb {

void LGInst::awake() {
    int level = Base::instance ? Base::instance->currentLevelNumber : 0;
    if (level < 0 || level >= int(Level.size()) || !Level[std::size_t(level)]) {
        spdlog::error("LGInst: no layout for level index {} ({} layouts)", level, Level.size());
        return;
    }
    setShown(Level[std::size_t(level)], true);
}

}  // namespace eb
