// Leaving a scene tears down every component in it, whatever the player had open: each panel
// of each scene is opened (and the controls page left waiting for a key), then the scene is
// left for another or the game quits. Under the sanitizers of the debug build a teardown that
// touches a scene that is already gone fails here.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/PlayerSettings.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "state/SaveState.h"
#include "support/TempDir.h"

namespace eb {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const char* const kScenes[] = {"START", "PUBLIC", "LEVEL", "LOAD", "LGAME"};

struct Game {
    Game(const std::filesystem::path& dir) {
        engine.services().persistentDataPath = dir;
        engine.services().clock.freeze();
        setupGameContent(engine);
    }
    Engine engine;
};

// Shows every panel of the scene, with the objects above it, as a player opening each in turn
// would leave them; then presses a key button of a controls page, if there is one.
void openEverything(Engine& engine) {
    for (const auto& o : engine.scene()->objects()) {
        if (o->removed() || !o->getComponent<Panel>()) continue;
        for (GameObject* at = o.get(); at != nullptr; at = at->parent()) at->setActive(true);
    }
    engine.frame(kFrame);
    if (GameObject* key = engine.scene()->find("KeyJump")) {
        engine.ui().queuePress(key->name);
        engine.frame(kFrame);
    }
}

struct SceneExit : ::testing::TestWithParam<const char*> {};

TEST_P(SceneExit, EveryPanelOpenWhileTheSceneIsLeftOrTheGameQuits) {
    test::TempDir dir;
    const char* from = GetParam();
    {
        // Back to the hub, or quit (the engine goes with the scene).
        for (const char* to : {"PUBLIC", ""}) {
            SCOPED_TRACE(std::string(from) + " -> " + (*to ? to : "quit"));
            auto game = std::make_unique<Game>(dir.path());
            game->engine.loadSceneNow(from);
            game->engine.frame(kFrame);
            openEverything(game->engine);
            if (*to) {
                game->engine.loadScene(to);
                game->engine.frame(kFrame);
                ASSERT_EQ(game->engine.scene()->name(), to);
            }
            game.reset();
            EXPECT_FALSE(PlayerSettings::keyCapture);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneExit, ::testing::ValuesIn(kScenes));

// An onDestroy sees its own scene, still current, with its objects, and a scene asked for
// while one closes is refused rather than loaded over the next one.
class LooksAroundWhenRemoved : public Component {
public:
    static inline std::vector<std::string> seen;
    void onDestroy() override {
        Scene* s = Engine::current().scene();
        seen.push_back(s && s->find("Neighbour", true) ? s->name() : "gone");
        loadScene("B");
    }
};

TEST(SceneTeardown, OnDestroyRunsWhileItsSceneIsStillCurrent) {
    Engine engine;
    engine.scenes().add("A", [](Scene& s) {
        s.createObject("Watcher").addComponent<LooksAroundWhenRemoved>();
        s.createObject("Neighbour").setActive(false);
    });
    engine.scenes().add("B", [](Scene&) {});
    engine.scenes().add("C", [](Scene&) {});
    engine.loadSceneNow("A");
    engine.loadScene("C");
    engine.frame(kFrame);
    EXPECT_EQ(engine.scene()->name(), "C");
    engine.frame(kFrame);
    EXPECT_EQ(engine.scene()->name(), "C");
    EXPECT_EQ(LooksAroundWhenRemoved::seen, std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace eb
