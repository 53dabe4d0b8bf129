#include "economy/PictureFlash.h"

namespace eb {

void PictureFlash::start(Component& owner) {
    owner.startRoutine(flash());
}

Routine PictureFlash::flash() {
    // Also ends the flash when the routine is cut short (its owner hidden or the scene left),
    // so that an unfinished flash never leaves the picture lit.
    struct Ending {
        PictureFlash& flash;
        ~Ending() {
            if (--flash.running == 0)
                if (Image* i = flash.image.get()) i->sprite = flash.normalSprite;
        }
    };
    ++running;
    Ending ending{*this};
    if (Image* i = image.get()) i->sprite = flashSprite;
    co_await wait(kSeconds);
}

}  // namespace eb
