/*
 * Draws an index once at start and shows the hint there, leaving the others as they were.
 */
#include "flow/Tips.h"

#include <spdlog/spdlog.h>

#include "game/MenuActions.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace eb {

void Tips::start() {
    int r = Engine::current().services().random.range(0, kTipChoices);
    // With three hints, a draw of 3 logs a warning and shows nothing, while a draw of 1 still
    // shows its hint.
    if (r >= int(tips.size())) {
        spdlog::warn("Tips: \"{}\" has {} hints, needs {}", gameObject().name, tips.size(),
                     kTipChoices);
        return;
    }
    setShown(tips[std::size_t(r)], true);
}

void Tips::describe(ComponentRegistry& r) {
    r.add<Tips>("Tips").field("tips", &Tips::tips);
}

}  // namespace eb
