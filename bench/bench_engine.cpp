// The engine's own cost per physics step against a bare Box2D world with the same bodies:
// 40 walking bodies with a trigger child each (hit receivers) on a floor of 30 static boxes
// closed by a wall at each end, and a component per walker that casts two rays a step, as
// enemies do, and turns at a wall. Walkers pass through each other, as the game's enemies do. The
// bare world casts the same rays through Box2D's own ray cast and turns its walkers the same way,
// so both sides simulate the same standing world; each reports how many walkers have fallen off the
// floor (none should).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"

namespace {

using namespace eb;

constexpr int kWalkers = 40;
constexpr int kGround = 30;
constexpr float kGroundWidth = 6.0f;
constexpr float kFloorLeft = -kGroundWidth * 0.5f;
constexpr float kFloorRight = kFloorLeft + kGround * kGroundWidth;
constexpr float kWallHeight = 6.0f;
constexpr float kSpeed = 3.0f;      // units per second
constexpr float kGroundRay = 1.5f;  // down from the walker's centre
constexpr float kWallRay = 0.8f;    // ahead of it
constexpr float kFallenBelow = 0.0f;

// A walker has fallen once its centre is below the floor.
template <class Heights>
int fallen(Heights heights) {
    int n = 0;
    for (float y : heights)
        if (y < kFallenBelow) ++n;
    return n;
}

class Walker : public Component {
public:
    Rigidbody2D* body = nullptr;
    float direction = 1.0f;
    void start() override { body = getComponent<Rigidbody2D>(); }
    void fixedUpdate() override {
        auto& physics = currentScene().physics();
        Vec2 p = transform().position();
        RaycastHit ground = physics.raycast(p, {0, -1}, kGroundRay, 1u << 8);
        RaycastHit wall = physics.raycast(p, {direction, 0}, kWallRay, 1u << 8);
        if (wall || !ground) direction = -direction;
        body->setVelocity({direction * kSpeed, body->velocity().y});
    }
};

void buildScene(Scene& s) {
    for (int i = 0; i < kGround; ++i) {
        GameObject& g = s.createObject("Ground");
        g.layer = 8;
        g.transform().setPosition({i * kGroundWidth, 0.0f});
        g.addComponent<BoxCollider2D>().size = {kGroundWidth, 1.0f};
    }
    for (float x : {kFloorLeft - 0.5f, kFloorRight + 0.5f}) {
        GameObject& wall = s.createObject("Wall");
        wall.layer = 8;
        wall.transform().setPosition({x, kWallHeight * 0.5f});
        wall.addComponent<BoxCollider2D>().size = {1.0f, kWallHeight};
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

// Walkers (10) and their hit receivers (12) meet the ground (8), not each other.
void walkerLayers() {
    PhysicsLayers& layers = PhysicsLayers::get();
    layers.reset();
    for (int a : {10, 12})
        for (int b : {10, 12}) layers.setCollides(a, b, false);
}

int fallenWalkers(Scene& scene) {
    std::vector<float> heights;
    for (const auto& o : scene.objects())
        if (o->name == "Walker" && !o->removed()) heights.push_back(o->transform().position().y);
    return fallen(heights);
}

void EngineStep(benchmark::State& state) {
    static bool registered = false;
    if (!registered) {
        registry().add<Walker>("BenchWalker");
        registered = true;
    }
    walkerLayers();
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
    state.counters["fallen"] = fallenWalkers(scene);
}
BENCHMARK(EngineStep);

// The nearest fixture on the ground layer along a ray, as the engine's ray cast finds it.
class GroundRay : public b2RayCastCallback {
public:
    bool hit = false;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (f->IsSensor() || f->GetBody()->GetType() != b2_staticBody) return -1.0f;
        hit = true;
        return fraction;
    }
};

bool rayHits(b2World& world, b2Vec2 from, b2Vec2 direction, float length) {
    GroundRay ray;
    world.RayCast(&ray, from, from + length * direction);
    return ray.hit;
}

void BareBox2DStep(benchmark::State& state) {
    b2World world({0.0f, -9.81f});
    world.SetAllowSleeping(false);
    auto addStatic = [&](b2Vec2 at, float halfWidth, float halfHeight) {
        b2BodyDef def;
        def.position = at;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(halfWidth, halfHeight);
        b->CreateFixture(&shape, 1.0f);
    };
    for (int i = 0; i < kGround; ++i)
        addStatic({i * kGroundWidth, 0.0f}, kGroundWidth * 0.5f, 0.5f);
    for (float x : {kFloorLeft - 0.5f, kFloorRight + 0.5f})
        addStatic({x, kWallHeight * 0.5f}, 0.5f, kWallHeight * 0.5f);
    std::vector<b2Body*> walkers;
    std::vector<float> direction(kWalkers, 1.0f);
    for (int i = 0; i < kWalkers; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.gravityScale = 2.5f;
        def.position = {2.0f + i * 4.0f, 1.6f};
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.4f, 1.0f);
        b2FixtureDef body;
        body.shape = &shape;
        body.density = 1.0f;
        body.filter.groupIndex = -1;  // walkers never meet each other
        b->CreateFixture(&body);
        b2PolygonShape hit;
        hit.SetAsBox(0.5f, 1.1f);
        b2FixtureDef fd;
        fd.shape = &hit;
        fd.isSensor = true;
        fd.filter.groupIndex = -1;
        b->CreateFixture(&fd);
        walkers.push_back(b);
    }
    auto step = [&] {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            b2Body* b = walkers[i];
            const b2Vec2 p = b->GetPosition();
            const bool ground = rayHits(world, p, {0, -1}, kGroundRay);
            const bool wall = rayHits(world, p, {direction[i], 0}, kWallRay);
            if (wall || !ground) direction[i] = -direction[i];
            b->SetLinearVelocity({direction[i] * kSpeed, b->GetLinearVelocity().y});
        }
        world.Step(0.02f, 8, 3);
    };
    for (int i = 0; i < 60; ++i) step();
    for (auto _ : state) step();
    std::vector<float> heights;
    for (b2Body* b : walkers) heights.push_back(b->GetPosition().y);
    state.counters["steps/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["fallen"] = fallen(heights);
}
BENCHMARK(BareBox2DStep);

void WholeFrame(benchmark::State& state) {
    walkerLayers();
    Engine engine;
    engine.scenes().add("Bench", buildScene);
    engine.loadSceneNow("Bench");
    for (auto _ : state) engine.frame(1.0 / 60.0);
    state.counters["fallen"] = fallenWalkers(*engine.scene());
}
BENCHMARK(WholeFrame);

}  // namespace

BENCHMARK_MAIN();
