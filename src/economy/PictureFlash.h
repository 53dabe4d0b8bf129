#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

// The short flash that confirms an upgrade, a purchase or a sale: the image shows its flash
// picture for a moment, then its normal picture again. Presses during a flash start flashes
// of their own beside it; the picture stays lit until the last of them ends.
class PictureFlash {
public:
    static constexpr double kSeconds = 0.1;  // how long one flash lasts

    Ref<Image> image;
    std::string normalSprite;  // the picture between flashes ("...01" in the content)
    std::string flashSprite;   // the lit picture ("...02" in the content)

    // Starts one flash as a timed routine of `owner`, which must stay shown while it runs.
    void start(Component& owner);

private:
    Routine flash();

    int running = 0;  // flashes that have not ended yet
};

}  // namespace eb
