#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "state/SaveState.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

namespace eb::test {

// A headless engine over the game's own content with a save file in a fresh folder, a frozen
// local clock and a few short cuts to shape the save, open a scene and press its buttons.
struct SceneFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    SceneFixture() {
        engine.services().persistentDataPath = dir.path();
        engine.services().clock.freeze();
        setupGameContent(engine);
        engine.scenes().add("SaveOnly",
                            [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
        // Stand-ins for the boss scenes, which live in another folder of the game.
        for (const char* name : {"BOSS", "BGAME"})
            if (!engine.scenes().contains(name))
                engine.scenes().add(
                    name, [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
    }

    // Changes the save file as a previous session would have left it.
    void withSave(const std::function<void(SaveState&)>& change) {
        engine.loadSceneNow("SaveOnly");
        change(*SaveState::instance);
        SaveState::instance->Save();
    }

    void open(const std::string& scene) {
        engine.loadSceneNow(scene);
        frames(1);
    }
    void frames(int n) { test::runFrames(engine, n); }
    void seconds(double s) { test::runSeconds(engine, s); }
    void press(const std::string& name) {
        engine.ui().queuePress(name);
        frames(1);
    }

    SaveState& base() { return *SaveState::instance; }
    std::string sceneName() { return engine.scene()->name(); }
    GameObject* find(const std::string& path) { return engine.scene()->find(path, true); }
    bool shown(const std::string& path) {
        GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    template <class T>
    T& get(const std::string& path) {
        GameObject* o = find(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no such element: " + path);
        return *c;
    }
    std::string text(const std::string& path) { return get<Label>(path).text; }

    TempDir dir;
    Engine engine;
};

}  // namespace eb::test
