/*
 * Keeps one program-wide slot for the camera in use: a camera takes it on waking if it is empty,
 * and empties it when destroyed, leaving it to one that wakes later.
 */
#include "platform/Render.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace eb {

namespace {
Ref<Camera>& mainSlot() {
    static Ref<Camera> slot;
    return slot;
}
}  // namespace

void Camera::awake() {
    if (!mainSlot()) mainSlot() = gameObject().getComponentRef<Camera>();
}

void Camera::onDestroy() {
    if (mainSlot() == this) mainSlot().reset();
}

Camera* Camera::main() {
    return mainSlot().get();
}

float Camera::halfWidth() const {
    const Engine& e = Engine::current();
    // A zero screen height falls back to 16:9; size 5 at 1920x1080 gives about 8.89.
    float aspect = e.screenHeight > 0 ? float(e.screenWidth) / float(e.screenHeight) : 16.0f / 9;
    return orthographicSize * aspect;
}

}  // namespace eb
