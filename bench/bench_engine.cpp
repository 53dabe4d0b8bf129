// The engine's own cost per physics step against a bare Box2D world with the same bodies:
// 40 walking bodies with a trigger child each (hit receivers), 30 static ground boxes, and a
// component per walker that casts two rays a step, as enemies do.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"

namespace {

using namespace eb;

constexpr int kWalkers = 40;
constexpr int kGround = 30;

class Walker : public Component {
public:
    Rigidbody2D* body = nullptr;
    float direction = 1.0f;
    void start() override { body = getComponent<Rigidbody2D>(); }
    void fixedUpdate() override {
        auto& physics = currentScene().physics();
        Vec2 p = transform().position();
        RaycastHit ground = physics.raycast(p, {0, -1}, 1.5f, 1u << 8);
        RaycastHit wall = physics.raycast(p, {direction, 0}, 0.8f, 1u << 8);
        if (wall || !ground) direction = -direction;
        body->setVelocity({direction * 3.0f, body->velocity().y});
    }
};

void buildScene(Scene& s) {
    for (int i = 0; i < kGround; ++i) {
        GameObject& g = s.createObject("Ground");
        g.layer = 8;
        g.transform().setPosition({i * 6.0f, 0.0f});
        g.addComponent<BoxCollider2D>().size = {6.0f, 1.0f};
    }
    for (int i = 0; i < kWalkers; ++i) {
        GameObject& w = s.createObject("Walker");
        w.layer = 10;
        w.transform().setPosition({2.0f + i * 4.0f, 1.6f});
        w.addComponent<Rigidbody2D>().gravityScale = 2.5f;
        w.addComponent<BoxCollider2D>().size = {0.8f, 2.0f};
        w.addComponent<Walker>();
        GameObject& hit = s.createObject("Receiver", &w);
        hit.layer = 12;
        auto& c = hit.addComponent<BoxCollider2D>();
        c.size = {1.0f, 2.2f};
        c.isTrigger = true;
    }
}

void EngineStep(benchmark::State& state) {
    static bool registered = false;
    if (!registered) {
        registry().add<Walker>("BenchWalker");
        registered = true;
    }
    PhysicsLayers::get().reset();
    Engine engine;
    engine.scenes().add("Bench", buildScene);
    engine.loadSceneNow("Bench");
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60.0);
    Scene& scene = *engine.scene();
    for (auto _ : state) {
        scene.runFixedUpdates();
        scene.physics().step(0.02f);
    }
    state.counters["steps/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EngineStep);

void BareBox2DStep(benchmark::State& state) {
    b2World world({0.0f, -9.81f});
    world.SetAllowSleeping(false);
    for (int i = 0; i < kGround; ++i) {
        b2BodyDef def;
        def.position = {i * 6.0f, 0.0f};
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(3.0f, 0.5f);
        b->CreateFixture(&shape, 1.0f);
    }
    std::vector<b2Body*> walkers;
    for (int i = 0; i < kWalkers; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.gravityScale = 2.5f;
        def.position = {2.0f + i * 4.0f, 1.6f};
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.4f, 1.0f);
        b->CreateFixture(&shape, 1.0f);
        b2PolygonShape hit;
        hit.SetAsBox(0.5f, 1.1f);
        b2FixtureDef fd;
        fd.shape = &hit;
        fd.isSensor = true;
        b->CreateFixture(&fd);
        walkers.push_back(b);
    }
    for (int i = 0; i < 60; ++i) world.Step(0.02f, 8, 3);
    for (auto _ : state) {
        for (b2Body* b : walkers) b->SetLinearVelocity({3.0f, b->GetLinearVelocity().y});
        world.Step(0.02f, 8, 3);
    }
}
BENCHMARK(BareBox2DStep);

void WholeFrame(benchmark::State& state) {
    PhysicsLayers::get().reset();
    Engine engine;
    engine.scenes().add("Bench", buildScene);
    engine.loadSceneNow("Bench");
    for (auto _ : state) engine.frame(1.0 / 60.0);
}
BENCHMARK(WholeFrame);

}  // namespace

BENCHMARK_MAIN();
