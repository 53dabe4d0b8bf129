#pragma once

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "content/GameContent.h"
#include "content/ObjectLoader.h"
#include "game/RunHooks.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "player/Player.h"
#include "player/SkillBar.h"
#include "state/SaveState.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

namespace eb::test {

// A small level for the warrior: a long floor (top at y = 0), a wall on the left at
// x = -15, a ledge, a fall-out zone in the air at x = -25, three keys at x = 20, 22, 24, the
// finish door at x = 30 and the finish zone at x = 34, a bare interface with the skill bar and
// a camera. The warrior starts standing at x = 0.
inline void loadWarriorLevel(Engine& engine, const TempDir& dir) {
    RunHooks::clear();
    engine.services().persistentDataPath = dir.path();
    engine.services().clock.freeze();
    engine.services().random.seed(7);
    setupGameContent(engine);
    engine.scenes().add("WarriorLevel", [](Scene& s) {
        std::ifstream in(std::string(EB_TEST_DIR) + "/player/warrior_level.json");
        nlohmann::json j = nlohmann::json::parse(in);
        ObjectLoader loader("warrior_level.json");
        loader.buildScene(s, j);
        for (auto& e : loader.errors()) ADD_FAILURE() << e;
    });
    engine.loadSceneNow("WarriorLevel");
}

struct WarriorFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        loadWarriorLevel(engine, dir);
        base().playerUpLevel = 10;
        configure();
        frames(1);
        settle();
    }
    void TearDown() override { RunHooks::clear(); }

    // Runs before the warrior's first frame: a test may change the save state here.
    virtual void configure() {}

    void frames(int n) { test::runFrames(engine, n); }
    void seconds(double s) { test::runSeconds(engine, s); }
    // Runs frames until `done` holds (at most `limit` seconds); returns the game time then.
    double until(const std::function<bool()>& done, double limit = 10) {
        test::runUntil(engine, done, limit);
        return engine.time();
    }
    // Lets the warrior land and stand still.
    void settle() {
        for (int i = 0; i < 120 && !(p().isGrounded && std::fabs(body().velocity().y) < 1e-3f); ++i)
            frames(1);
    }

    Player& p() { return *Player::instance; }
    SkillBar& bar() { return *SkillBar::instance; }
    SaveState& base() { return *SaveState::instance; }
    Rigidbody2D& body() { return *p().gameObject().getComponent<Rigidbody2D>(); }
    Animator& anim() { return *p().gameObject().getComponent<Animator>(); }
    Vec2 pos() { return p().transform().position(); }
    GameObject& obj(const std::string& path) {
        GameObject* o = engine.scene()->find(path, true);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

    void down(const std::string& control) { engine.input().queueControl(control, true); }
    void up(const std::string& control) { engine.input().queueControl(control, false); }
    // A press held over two frames (so that a physics step sees it), then released.
    void tap(const std::string& control) {
        down(control);
        frames(2);
        up(control);
        frames(1);
    }
    void stick(float x) { engine.input().queueAxis("Horizontal", x); }
    void place(Vec2 at) {
        p().transform().setPosition(at);
        body().setVelocity({0, 0});
    }

    TempDir dir;
    Engine engine;
};

}  // namespace eb::test
