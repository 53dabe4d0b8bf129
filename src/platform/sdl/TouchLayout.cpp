/*
 * Applies saved touch placements to a scene's objects, looked up by name; a name the scene lacks
 * is skipped. A saved position replaces the old one, but sizes and alphas are multiplied in place.
 * A second pass over the same scene would therefore compound them: an opacity of 0.5 would end at
 * 0.25.
 */
#include "platform/sdl/TouchLayout.h"

#include "platform/Scene.h"
#include "platform/UI.h"

namespace eb {

namespace {

void fade(GameObject& o, float opacity) {
    for (const auto& c : o.components()) {
        if (auto* i = dynamic_cast<Image*>(c.get())) i->color.a *= opacity;
        if (auto* b = dynamic_cast<Button*>(c.get())) b->color.a *= opacity;
        if (auto* p = dynamic_cast<Panel*>(c.get())) p->color.a *= opacity;
        if (auto* l = dynamic_cast<Label*>(c.get())) l->color.a *= opacity;
    }
    for (GameObject* child : o.children()) fade(*child, opacity);
}

// The control's parts grow with it: sizes and offsets inside it scale alike.
void grow(GameObject& o, float scale) {
    // The top object itself is left out: the caller scales its size, and its position is the
    // player's own choice.
    for (GameObject* child : o.children()) {
        if (auto* e = child->getComponent<UIElement>()) {
            e->size = e->size * scale;
            e->position = e->position * scale;
        }
        grow(*child, scale);
    }
}

}  // namespace

void applyTouchLayout(const PlayerSettings& settings, Scene& scene) {
    for (const auto& [name, placement] : settings.touch) {
        GameObject* o = scene.find(name, true);
        if (!o) continue;
        if (auto* e = o->getComponent<UIElement>()) {
            if (placement.position) e->position = *placement.position;
            e->size = e->size * placement.scale;
        }
        if (placement.scale != 1.0f) grow(*o, placement.scale);
        if (placement.opacity < 1.0f) fade(*o, placement.opacity);
    }
}

}  // namespace eb
