#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/GameContent.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "state/SaveState.h"
#include "state/StatTables.h"
#include "support/HeadlessRun.h"
#include "support/StandIns.h"
#include "support/TempDir.h"

namespace eb::test {

// One row of the spawn table set apart: every other row has 400 health and no defence.
struct SpawnRow {
    int index = 0;
    int health = 400;
    int defence = 0;
};

// A small headless arena for the enemy kinds and their missiles: flat ground at y = 0 from
// x = -200 to 200, the save state, a spawn table, and a warrior stand-in (a body tagged
// "Player") whose death the test decides. `build` adds the test's own objects.
struct EnemyFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine.services().persistentDataPath = dir.path();
        engine.services().random.seed(11);
        setupGameContent(engine);
        WarriorLink::setDeathCheck([this] { return warriorDead; });
    }
    void TearDown() override { WarriorLink::setDeathCheck({}); }

    void load(Vec2 warriorAt, const std::function<void(Scene&)>& build, SpawnRow row = SpawnRow()) {
        engine.scenes().add("T", [=, this](Scene& s) {
            save = &s.createObject("Base").addComponent<SaveState>();
            auto& table = s.createObject("Stats").addComponent<EnemyStats>();
            table.sHealthValue.assign(EnemyStats::kRows, 400);
            table.sDefenseValue.assign(EnemyStats::kRows, 0);
            table.sHealthValue[std::size_t(row.index)] = row.health;
            table.sDefenseValue[std::size_t(row.index)] = row.defence;
            addFlatGround(s);
            warrior = &addWarriorBody(s, warriorAt, {1, 2});
            build(s);
        });
        ASSERT_TRUE(engine.loadSceneNow("T"));
    }

    GameObject& spawn(const char* templateName, Vec2 at) {
        GameObject* tpl = engine.templates().find(templateName);
        EXPECT_NE(tpl, nullptr) << templateName;
        return engine.scene()->instantiate(*tpl, at);
    }
    // A short-lived hit box of the warrior or the pet, tagged `tag`, at `at`.
    GameObject& hitBox(const std::string& tag, Vec2 at) {
        GameObject& box = engine.scene()->createObject("HitBox " + tag);
        box.tag = tag;
        box.layer = PhysicsLayers::get().nameToLayer("PlayerAttack");
        box.transform().setPosition(at);
        auto& c = box.addComponent<BoxCollider2D>();
        c.size = {1.5f, 1.5f};
        c.isTrigger = true;
        return box;
    }

    void frames(int n) { test::runFrames(engine, n); }
    void seconds(double s) { test::runSeconds(engine, s); }
    // Runs frames until `done` holds (at most `limit` seconds); returns the game time then.
    double until(const std::function<bool()>& done, double limit = 10) {
        test::runUntil(engine, done, limit);
        return engine.time();
    }
    int countNamed(const std::string& name) {
        int n = 0;
        for (auto& o : engine.scene()->objects()) n += !o->removed() && o->name == name;
        return n;
    }
    static bool animBool(const GameObject& o, const char* param) {
        auto* a = o.getComponentInChildren<Animator>(true);
        return a && a->getBool(param);
    }

    TempDir dir;
    Engine engine;
    bool warriorDead = false;
    SaveState* save = nullptr;
    GameObject* warrior = nullptr;
};

}  // namespace eb::test
