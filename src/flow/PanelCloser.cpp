/*
 * Turns the pause control into a click on the uppermost open panel's close button. start() binds
 * the control to BackKey(), which tries closeTopmost() first and runs the `otherwise` handlers
 * only when that finds no button to press.
 */
#include "flow/PanelCloser.h"

#include <algorithm>

#include "game/Controls.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Scene.h"

namespace eb {

void PanelCloser::start() {
    Engine::current().input().bind(controls::kPause, *this, [this](bool down) {
        if (down) BackKey();
    });
}

bool PanelCloser::closeTopmost() {
    // The element drawn last is on top: the scene draws in the order its objects were made.
    Button* top = nullptr;
    for (const auto& o : Engine::current().scene()->objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        bool listed = std::any_of(closeButtons.begin(), closeButtons.end(),
                                  [&](const ObjRef& b) { return b.get() == o.get(); });
        if (!listed) continue;
        // A later match replaces an earlier one. A listed button that is disabled or not
        // interactable is passed over, so a panel beneath it may be the one closed.
        if (auto* b = o->getComponent<Button>(); b && b->interactable && b->isActiveAndEnabled())
            top = b;
    }
    if (!top) return false;
    // The name is set before the click, so it is already in place for whatever the click runs.
    Engine::current().ui().setPressedName(top->gameObject().name);
    top->pointerDown();
    top->pointerUp(true);
    return true;
}

void PanelCloser::BackKey() {
    if (closeTopmost()) return;
    // Looping over a copy keeps the iteration valid even if a handler destroys this component and
    // its vector.
    auto handlers = otherwise;  // a handler may leave the scene
    for (const UIHandler& h : handlers) h.invoke();
}

void PanelCloser::describe(ComponentRegistry& r) {
    r.add<PanelCloser>("PanelCloser")
        .field("closeButtons", &PanelCloser::closeButtons)
        .field("otherwise", &PanelCloser::otherwise)
        .method("BackKey", &PanelCloser::BackKey);
}

}  // namespace eb
