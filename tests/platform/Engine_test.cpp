#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <limits>
#include <sstream>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "support/HeadlessRun.h"

namespace eb {
namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every callback it gets into the journal, tagged with its label.
class Recorder : public Component {
public:
    std::string label;
    int number = 0;
    ObjRef partner;

    void awake() override { journal().push_back(label + ".awake"); }
    void start() override { journal().push_back(label + ".start"); }
    void update() override { journal().push_back(label + ".update"); }
    void fixedUpdate() override { journal().push_back(label + ".fixed"); }
    void onTriggerEnter(BoxCollider2D& other) override {
        journal().push_back(label + ".enter:" + other.gameObject().name);
    }
    void onTriggerExit(BoxCollider2D& other) override {
        journal().push_back(label + ".exit:" + other.gameObject().name);
    }
};

// Shows its hit box in a physics step and hides it 0.01 s later, as strikes do.
class Striker : public Component {
public:
    ObjRef hitBox;
    bool strike = false;

    void fixedUpdate() override {
        if (!strike) return;
        strike = false;
        hitBox->setActive(true);
        startRoutine(HideHitBox());
    }
    Routine HideHitBox() {
        co_await wait(0.01);
        hitBox->setActive(false);
    }
};

class Slot : public Component {
public:
    static inline Ref<Slot> instance;
    void awake() override {
        if (!instance) instance = gameObject().getComponentRef<Slot>();
    }
};

class Ticker : public Component {
public:
    int ticks = 0;
    int fixedSteps = 0;
    void start() override { startRoutine(Count()); }
    void fixedUpdate() override { ++fixedSteps; }
    Routine Count() {
        for (;;) {
            co_await wait(0.1);
            ++ticks;
        }
    }
};

class Early : public Recorder {};

// A panel switch whose handlers are data: show or hide the object a field names.
class Switch : public Component {
public:
    ObjRef panel;
    mutable int clicks = 0;
    void click() const { ++clicks; }
};

struct EngineTest : ::testing::Test {
    static void SetUpTestSuite() {
        registry()
            .add<Recorder>("TestRecorder")
            .field("label", &Recorder::label)
            .field("number", &Recorder::number)
            .field("partner", &Recorder::partner);
        registry().add<Striker>("TestStriker").field("hitBox", &Striker::hitBox);
        registry().add<Slot>("TestSlot");
        registry().add<Ticker>("TestTicker");
        registry().add<Early>("TestEarly").field("label", &Early::label).order(-10);
        registry()
            .add<Switch>("TestSwitch")
            .field("panel", &Switch::panel)
            .shows("Open", &Switch::panel, &Switch::click)
            .hides("Close", &Switch::panel);
    }
    void SetUp() override {
        journal().clear();
        PhysicsLayers::get().reset();
    }
    void frames(int n) { test::runFrames(engine, n); }
    // Loads a scene made by `build` and returns it.
    Scene& load(std::function<void(Scene&)> build) {
        engine.scenes().add("Test", std::move(build));
        engine.loadSceneNow("Test");
        return *engine.scene();
    }

    Engine engine;
};

GameObject& box(Scene& s, std::string name, Vec2 at, bool trigger, bool dynamic,
                GameObject* parent = nullptr) {
    GameObject& o = s.createObject(std::move(name), parent);
    o.transform().setPosition(at);
    if (dynamic) {
        auto& rb = o.addComponent<Rigidbody2D>();
        rb.gravityScale = 0.0f;
    }
    auto& c = o.addComponent<BoxCollider2D>();
    c.isTrigger = trigger;
    return o;
}

bool logged(const std::string& entry) {
    return std::find(journal().begin(), journal().end(), entry) != journal().end();
}

TEST_F(EngineTest, HitBoxShownInAStepAndHiddenByARoutineStillTouches) {
    Striker* striker = nullptr;
    load([&](Scene& s) {
        GameObject& warrior = box(s, "Warrior", {0, 0}, false, true);
        GameObject& hit = box(s, "HitBox", {1, 0}, true, false, &warrior);
        hit.setActive(false);
        striker = &warrior.addComponent<Striker>();
        striker->hitBox = hit.ref();
        GameObject& enemy = box(s, "Enemy", {1.2f, 0}, true, true);
        enemy.addComponent<Recorder>().label = "enemy";
    });
    frames(2);
    striker->strike = true;
    frames(3);
    EXPECT_TRUE(logged("enemy.enter:HitBox"));
    EXPECT_TRUE(logged("enemy.exit:HitBox"));
    EXPECT_FALSE(engine.scene()->find("HitBox"));
}

TEST_F(EngineTest, HidingAColliderEndsItsContact) {
    GameObject* door = nullptr;
    load([&](Scene& s) {
        GameObject& player = box(s, "Player", {0, 0}, false, true);
        player.addComponent<Recorder>().label = "player";
        door = &box(s, "Door", {0.5f, 0}, true, false);
        door->addComponent<Recorder>().label = "door";
    });
    frames(3);
    ASSERT_TRUE(logged("player.enter:Door"));
    ASSERT_TRUE(logged("door.enter:Player"));
    door->setActive(false);
    frames(3);
    EXPECT_TRUE(logged("player.exit:Door"));
    // A hidden object gets no callbacks.
    EXPECT_FALSE(logged("door.exit:Player"));
}

TEST_F(EngineTest, DisablingTheColliderTellsBothSides) {
    BoxCollider2D* zone = nullptr;
    load([&](Scene& s) {
        box(s, "Player", {0, 0}, false, true).addComponent<Recorder>().label = "player";
        GameObject& z = box(s, "Zone", {0.5f, 0}, true, false);
        z.addComponent<Recorder>().label = "zone";
        zone = z.getComponent<BoxCollider2D>();
    });
    frames(3);
    zone->setEnabled(false);
    frames(3);
    EXPECT_TRUE(logged("player.exit:Zone"));
    EXPECT_TRUE(logged("zone.exit:Player"));
}

TEST_F(EngineTest, TimeScaleZeroStopsStepsRoutinesAndTheClock) {
    Ticker* ticker = nullptr;
    load([&](Scene& s) { ticker = &s.createObject("T").addComponent<Ticker>(); });
    frames(60);
    int ticks = ticker->ticks, steps = ticker->fixedSteps;
    double clock = engine.time();
    EXPECT_NEAR(clock, 1.0, 1e-9);
    EXPECT_EQ(steps, 50);
    // The first wait begins at the first frame's start, then one tick every 6 frames.
    EXPECT_EQ(ticks, 9);

    engine.setTimeScale(0.0f);
    frames(120);
    EXPECT_EQ(ticker->ticks, ticks);
    EXPECT_EQ(ticker->fixedSteps, steps);
    EXPECT_DOUBLE_EQ(engine.time(), clock);
    EXPECT_FLOAT_EQ(engine.timeSinceLevelLoad(), float(clock));

    engine.setTimeScale(1.0f);
    frames(60);
    EXPECT_EQ(ticker->fixedSteps, 100);
    EXPECT_EQ(ticker->ticks, 19);
}

// A huge time scale must not make a frame run physics for ever: each frame takes at most its
// share of steps, the rest of the game time is dropped and said once in the log, and a normal
// scale afterwards steps as before, without catching up.
TEST_F(EngineTest, PhysicsStepsPerFrameAreCappedAndTheDroppedTimeLogged) {
    std::ostringstream log;
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>(
        "capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
    Ticker* ticker = nullptr;
    load([&](Scene& s) { ticker = &s.createObject("T").addComponent<Ticker>(); });
    for (float scale : {1e30f, std::numeric_limits<float>::infinity(), 40.0f}) {
        engine.setTimeScale(scale);
        EXPECT_EQ(engine.timeScale(), std::min(scale, Engine::kMaxTimeScale));
        SCOPED_TRACE(scale);
        for (int frame = 0; frame < 3; ++frame) {
            const int before = ticker->fixedSteps;
            engine.frame(Engine::kMaxFrameSeconds);
            EXPECT_EQ(ticker->fixedSteps - before, Engine::kMaxStepsPerFrame);
        }
    }
    engine.setTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(engine.timeScale(), 0.0f);
    spdlog::set_default_logger(previous);

    // Said once per stretch of frames that fall behind (here one stretch).
    const std::string text = log.str();
    EXPECT_NE(text.find("dropped it"), std::string::npos) << text;
    EXPECT_EQ(text.find("dropped it"), text.rfind("dropped it")) << text;

    // Back at a normal scale: 50 steps in a second, as ever, with nothing to catch up.
    engine.setTimeScale(1.0f);
    const int before = ticker->fixedSteps;
    frames(60);
    EXPECT_EQ(ticker->fixedSteps - before, 50);
}

TEST_F(EngineTest, RemovedObjectsSlotReadsEmptyAndTheNextScenesObjectTakesIt) {
    Slot::instance.reset();
    engine.scenes().add("A", [](Scene& s) { s.createObject("First").addComponent<Slot>(); });
    engine.scenes().add("B", [](Scene& s) { s.createObject("Second").addComponent<Slot>(); });
    engine.loadSceneNow("A");
    ASSERT_TRUE(Slot::instance);
    EXPECT_EQ(Slot::instance->gameObject().name, "First");

    ObjRef first = Slot::instance->gameObject().ref();
    engine.loadScene("B");
    frames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(Slot::instance);
    EXPECT_EQ(Slot::instance->gameObject().name, "Second");

    // Within a scene a second object does not take a live slot.
    engine.scene()->createObject("Third").addComponent<Slot>();
    EXPECT_EQ(Slot::instance->gameObject().name, "Second");
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrameOrItsDelay) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    load([&](Scene& s) {
        a = &s.createObject("A");
        b = &s.createObject("B");
        s.createObject("Child", b);
    });
    ObjRef ra = a->ref(), rb = b->ref(), child = engine.scene()->find("Child")->ref();
    destroy(*a);
    destroy(*b, 0.5);
    EXPECT_TRUE(ra);  // still there until the frame ends
    frames(1);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(rb);
    frames(28);
    EXPECT_TRUE(rb);
    frames(2);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(child);
}

TEST_F(EngineTest, InstantiateCopiesFieldsAndRepointsInnerReferences) {
    auto tpl = std::make_shared<GameObject>("Enemy");
    auto hit = std::make_shared<GameObject>("HitBox");
    hit->setParent(tpl.get(), false);
    tpl->keepChild(hit);
    hit->transform().setLocalPosition({1, 0});
    auto rec = std::make_shared<Recorder>();
    rec->label = "copy";
    rec->number = 42;
    rec->partner = hit->ref();
    tpl->addComponent(rec, registry().find("TestRecorder"));
    tpl->tag = "Spawn";
    tpl->layer = 3;

    load([](Scene&) {});
    GameObject& copy = instantiate(*tpl, {5, 2}, 0.0f);
    auto* r = copy.getComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->number, 42);
    EXPECT_EQ(copy.tag, "Spawn");
    EXPECT_EQ(copy.layer, 3);
    ASSERT_TRUE(r->partner);
    EXPECT_NE(r->partner.get(), hit.get());
    EXPECT_EQ(r->partner->parent(), &copy);
    EXPECT_EQ(r->partner->transform().position(), (Vec2{6, 2}));
    EXPECT_TRUE(logged("copy.awake"));  // woken as it is made
    EXPECT_EQ(tpl->getComponent<Recorder>()->partner.get(), hit.get());
}

TEST_F(EngineTest, RaySeesOnlyTheLayersOfItsMask) {
    PhysicsLayers::get().setName(8, "Ground");
    PhysicsLayers::get().setName(9, "Spawn");
    load([&](Scene& s) {
        box(s, "Enemy", {2, 0}, true, false).layer = 9;
        box(s, "Wall", {4, 0}, false, false).layer = 8;
    });
    auto& physics = engine.scene()->physics();
    RaycastHit groundOnly =
        physics.raycast({0, 0}, {1, 0}, 10.0f, PhysicsLayers::get().mask({"Ground"}));
    ASSERT_TRUE(groundOnly);
    EXPECT_EQ(groundOnly.object->name, "Wall");
    EXPECT_NEAR(groundOnly.distance, 3.5f, 1e-4f);

    RaycastHit both =
        physics.raycast({0, 0}, {1, 0}, 10.0f, PhysicsLayers::get().mask({"Ground", "Spawn"}));
    ASSERT_TRUE(both);
    EXPECT_EQ(both.object->name, "Enemy");  // triggers are seen too

    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 1.0f, 0xFFFFFFFFu));
    EXPECT_FALSE(physics.raycast({0, 0}, {-1, 0}, 10.0f, 0xFFFFFFFFu));
}

// A ray that starts inside a shape meets it at once, as long as its layer is in the mask; a
// shape of another layer (the caster's own body) is passed through to what lies beyond.
TEST_F(EngineTest, RayStartingInsideAShapeMeetsItAtDistanceZero) {
    PhysicsLayers::get().setName(8, "Ground");
    PhysicsLayers::get().setName(9, "Player");
    PhysicsLayers::get().setName(10, "Spawn");
    load([&](Scene& s) {
        GameObject& self = box(s, "Self", {0, 0}, false, true);
        self.layer = 9;
        box(s, "Receiver", {0, 0}, true, false, &self).layer = 9;
        box(s, "Enemy", {0.2f, 0}, true, true).layer = 10;
        box(s, "Wall", {3, 0}, false, false).layer = 8;
    });
    auto& physics = engine.scene()->physics();
    const auto& layers = PhysicsLayers::get();

    RaycastHit inside = physics.raycast({0, 0}, {1, 0}, 10.0f, layers.mask({"Ground", "Spawn"}));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.object->name, "Enemy");
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_EQ(inside.point, (Vec2{0, 0}));
    // Whatever the direction: the origin lies inside.
    EXPECT_EQ(physics.raycast({0, 0}, {-1, 0}, 1.0f, layers.mask({"Spawn"})).object->name, "Enemy");

    RaycastHit past = physics.raycast({0, 0}, {1, 0}, 10.0f, layers.mask({"Ground"}));
    ASSERT_TRUE(past);
    EXPECT_EQ(past.object->name, "Wall");
    EXPECT_NEAR(past.distance, 2.5f, 1e-4f);
    // The edge of a shape in front is no start inside it.
    RaycastHit edge = physics.raycast({2.5f, 0}, {1, 0}, 10.0f, layers.mask({"Ground"}));
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge.distance, 0.0f, 1e-4f);
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 10.0f, layers.mask({"Boss"})));
}

// Rays between steps see every move on their own layers at once, whatever moved on other layers
// before them (and in whichever order): a body moved by its transform, a collider moved on its
// own under a body, and a body moved after a ray of another layer passed it by.
TEST_F(EngineTest, RaySeesWhatMovedSinceTheLastStepOnItsLayers) {
    PhysicsLayers::get().setName(8, "Ground");
    PhysicsLayers::get().setName(9, "Player");
    PhysicsLayers::get().setName(10, "Spawn");
    GameObject *warrior = nullptr, *receiver = nullptr, *enemy = nullptr;
    load([&](Scene& s) {
        box(s, "Wall", {10, 0}, false, false).layer = 8;
        warrior = &box(s, "Warrior", {0, 5}, false, true);
        warrior->layer = 9;
        receiver = &box(s, "Receiver", {0, 8}, true, false, warrior);
        receiver->layer = 9;
        enemy = &box(s, "Enemy", {0, -5}, true, true);
        enemy->layer = 10;
    });
    auto& physics = engine.scene()->physics();
    const auto& layers = PhysicsLayers::get();
    const std::uint32_t groundAndWarrior = layers.mask({"Ground", "Player"});
    auto ray = [&](std::uint32_t mask) { return physics.raycast({0, 0}, {1, 0}, 20.0f, mask); };
    ASSERT_EQ(ray(groundAndWarrior).object->name, "Wall");

    enemy->transform().setPosition({3, 0});  // not on the ray's layers: the wall still counts
    EXPECT_EQ(ray(groundAndWarrior).object->name, "Wall");
    warrior->transform().setPosition({6, 0});
    RaycastHit hit = ray(groundAndWarrior);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->name, "Warrior");
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    // The enemy's move, passed by above, is seen by a ray that looks for it.
    hit = ray(layers.mask({"Spawn"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->name, "Enemy");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    // A collider moved under its body, the body standing still.
    receiver->transform().setLocalPosition({-2, 0});
    hit = ray(groundAndWarrior);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->name, "Receiver");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    // And all of it still holds after a step.
    engine.frame(Engine::kFixedStep);
    EXPECT_EQ(ray(groundAndWarrior).object->name, "Receiver");
    EXPECT_EQ(ray(layers.mask({"Spawn"})).object->name, "Enemy");
}

// Triggers weigh nothing beside solid colliders: a body's mass comes from its solid colliders,
// also when a collider is switched between trigger and solid.
TEST_F(EngineTest, TriggersAddNoMassToTheirBody) {
    GameObject* body = nullptr;
    BoxCollider2D* sensor = nullptr;
    load([&](Scene& s) {
        body = &box(s, "Body", {0, 0}, false, true);
        body->getComponent<BoxCollider2D>()->size = {1, 2};
        sensor = box(s, "Sensor", {0, 0}, true, false, body).getComponent<BoxCollider2D>();
        sensor->size = {4, 4};
    });
    Rigidbody2D& rb = *body->getComponent<Rigidbody2D>();
    EXPECT_NEAR(rb.mass(), 2.0f, 1e-4f);
    sensor->setTrigger(false);
    EXPECT_NEAR(rb.mass(), 18.0f, 1e-3f);
    sensor->setTrigger(true);
    EXPECT_NEAR(rb.mass(), 2.0f, 1e-4f);
    rb.addImpulse({4, 0});
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);

    // Triggers alone (a fire ball) give the body their mass, so that impulses move it.
    body->getComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_NEAR(rb.mass(), 16.0f, 1e-3f);
    body->getComponent<BoxCollider2D>()->setEnabled(true);
    EXPECT_NEAR(rb.mass(), 2.0f, 1e-4f);
}

TEST_F(EngineTest, CallbacksRunInCreationOrderAfterExecutionOrder) {
    load([&](Scene& s) {
        s.createObject("A").addComponent<Recorder>().label = "a";
        s.createObject("B").addComponent<Recorder>().label = "b";
        s.createObject("E").addComponent<Early>().label = "early";
    });
    EXPECT_EQ(journal(), (std::vector<std::string>{"early.awake", "a.awake", "b.awake"}));
    journal().clear();
    frames(2);  // the second frame has the first physics step
    std::vector<std::string> expected{"early.start", "a.start",      "b.start",     "early.update",
                                      "a.update",    "b.update",     "early.fixed", "a.fixed",
                                      "b.fixed",     "early.update", "a.update",    "b.update"};
    EXPECT_EQ(journal(), expected);
}

// A part built later in place runs and is found where it would have been had it been built with
// the scene: after its parent's tree, before what followed, whatever was made in between.
TEST_F(EngineTest, APartBuiltInPlaceTakesTheTurnsOfItsParentsTree) {
    Scene& s = load([&](Scene& s) {
        GameObject& part = s.createObject("Part");
        s.createObject("Old", &part).addComponent<Recorder>().label = "old";
        s.createObject("B").addComponent<Recorder>().label = "b";
        s.createObject("E").addComponent<Early>().label = "early";
    });
    s.createObject("Late").addComponent<Recorder>().label = "late";
    GameObject& part = *s.find("Part");
    s.buildInPlace(part, [&] {
        GameObject& inner = s.createObject("New", &part);
        inner.addComponent<Recorder>().label = "new";
        s.createObject("Deeper", &inner).addComponent<Early>().label = "deeper";
    });
    journal().clear();
    frames(2);
    std::vector<std::string> fixed;
    for (const std::string& entry : journal())
        if (entry.ends_with(".fixed")) fixed.push_back(entry);
    EXPECT_EQ(fixed, (std::vector<std::string>{"deeper.fixed", "early.fixed", "old.fixed",
                                               "new.fixed", "b.fixed", "late.fixed"}));
    std::vector<std::string> order;
    for (const auto& o : s.objects()) order.push_back(o->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Part", "Old", "New", "Deeper", "B", "E", "Late"}));
}

// Handlers given as data show or hide the object their field names, after their first step;
// with the field empty they do nothing but that step.
TEST_F(EngineTest, ShowAndHideHandlersActOnTheObjectTheirFieldNames) {
    Switch* sw = nullptr;
    GameObject* panel = nullptr;
    load([&](Scene& s) {
        panel = &s.createObject("Panel");
        panel->setActive(false);
        sw = &s.createObject("Switch").addComponent<Switch>();
        sw->panel = panel->ref();
    });
    const ClassInfo& info = *registry().find("TestSwitch");
    info.methods.at("Open")(*sw);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(sw->clicks, 1);
    info.methods.at("Close")(*sw);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(sw->clicks, 1) << "only Open has a first step";
    sw->panel.reset();
    info.methods.at("Open")(*sw);
    EXPECT_EQ(sw->clicks, 2);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(EngineTest, RoutineEndsWhenItsObjectIsHidden) {
    Ticker* ticker = nullptr;
    load([&](Scene& s) { ticker = &s.createObject("T").addComponent<Ticker>(); });
    frames(15);
    EXPECT_EQ(ticker->ticks, 2);
    ticker->gameObject().setActive(false);
    frames(30);
    ticker->gameObject().setActive(true);
    frames(30);
    EXPECT_EQ(ticker->ticks, 2);  // start has run already; the routine is gone
}

TEST_F(EngineTest, DynamicBodyFallsAndFollowsItsTransform) {
    GameObject* ball = nullptr;
    load([&](Scene& s) {
        ball = &s.createObject("Ball");
        ball->addComponent<Rigidbody2D>().gravityScale = 2.5f;
        ball->addComponent<BoxCollider2D>();
        box(s, "Floor", {0, -5}, false, false).transform().setLocalScale({20, 1});
    });
    frames(120);
    EXPECT_NEAR(ball->transform().position().y, -4.0f, 0.05f);
    ball->transform().setPosition({3, 10});
    frames(1);
    EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-4f);
    EXPECT_GT(ball->transform().position().y, 9.0f);
}

}  // namespace
}  // namespace eb

namespace eb {
namespace {

// Pushes its body away as soon as it starts, before any physics step has run.
class Launcher : public Component {
public:
    void start() override { getComponent<Rigidbody2D>()->addImpulse({0, 10}); }
};

TEST_F(EngineTest, RemovingABodyInContactIsSafeAndTheOtherSideHearsOfIt) {
    GameObject* enemy = nullptr;
    load([&](Scene& s) {
        box(s, "Player", {0, 0}, false, true).addComponent<Recorder>().label = "player";
        enemy = &box(s, "Enemy", {0.5f, 0}, false, true);
        // A trigger child on the enemy's body, and the body's own collider.
        box(s, "Receiver", {0.5f, 0}, true, false, enemy);
    });
    frames(3);
    ASSERT_TRUE(logged("player.enter:Receiver"));
    destroy(*enemy);
    frames(3);
    EXPECT_TRUE(logged("player.exit:Receiver"));
    EXPECT_FALSE(engine.scene()->find("Receiver", true));
}

TEST_F(EngineTest, AnImpulseInStartMovesTheBodyByItsMass) {
    registry().add<Launcher>("TestLauncher");
    GameObject* rocket = nullptr;
    load([&](Scene& s) {
        rocket = &s.createObject("Rocket");
        rocket->addComponent<Rigidbody2D>().gravityScale = 0.0f;
        rocket->addComponent<BoxCollider2D>().size = {1, 2};  // mass 2
        rocket->addComponent<Launcher>();
    });
    frames(2);
    EXPECT_NEAR(rocket->getComponent<Rigidbody2D>()->velocity().y, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace eb
