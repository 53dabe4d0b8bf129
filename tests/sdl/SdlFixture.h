#pragma once

#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "support/TempDir.h"

namespace eb::test {

constexpr double kFrame = 1.0 / 60.0;

// A headless engine at 1280 x 720 with one scene built by the test.
struct SdlFixture {
    TempDir dir;
    Engine engine;

    SdlFixture() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine.services().persistentDataPath = dir.path();
    }
    void load(const std::string& name, SceneBuilder build) {
        engine.scenes().add(name, std::move(build));
        engine.loadSceneNow(name);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
};

// An interface element anchored at a canvas corner: `anchor` (0..1 each way), pivot in its
// middle, `centre` canvas units from that corner, `size` canvas units.
template <class T>
T& element(Scene& s, const std::string& name, Vec2 anchor, Vec2 centre, Vec2 size,
           GameObject* parent = nullptr) {
    GameObject& o = s.createObject(name, parent);
    T& e = o.addComponent<T>();
    e.anchorMin = e.anchorMax = anchor;
    e.pivot = {0.5f, 0.5f};
    e.position = centre;
    e.size = size;
    return e;
}

}  // namespace eb::test
