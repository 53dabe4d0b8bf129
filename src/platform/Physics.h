#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

class b2Body;
class b2Fixture;
class b2World;

namespace eb {

class Scene;
class Rigidbody2D;

// Layer names and which layers touch which. Filled from content/layers.json at start-up;
// by default every layer touches every layer.
class PhysicsLayers {
public:
    static PhysicsLayers& get();

    int nameToLayer(std::string_view name) const;  // -1 when unknown
    const std::string& layerName(int layer) const { return names_.at(layer & 31); }
    std::uint32_t mask(std::initializer_list<std::string_view> names) const;
    // The mask of layers named in content; an unknown name is logged with `who` and left out.
    std::uint32_t maskOf(const std::vector<std::string>& names, std::string_view who) const;
    bool collides(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }

    void setName(int layer, std::string name) { names_.at(layer & 31) = std::move(name); }
    void setCollides(int a, int b, bool on);
    void reset();

private:
    PhysicsLayers() { reset(); }
    std::array<std::string, 32> names_;
    std::array<std::uint32_t, 32> matrix_{};
};

// A box collider: solid, or a trigger whose contacts are reported to both objects. It
// belongs to the body of its own object or of the nearest ancestor with a Rigidbody2D,
// otherwise to a static body of its own. Hidden or disabled, it leaves the world at once.
class BoxCollider2D final : public Component {
public:
    Vec2 size{1.0f, 1.0f};  // units, before the object's scale
    Vec2 offset{};          // units, in the object's local space
    bool isTrigger = false;
    float friction = 0.4f;
    float density = 1.0f;  // a trigger's counts only on a body without solid colliders

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Toggling at run time re-creates the fixture (its contacts end and begin again).
    void setTrigger(bool trigger);
    void setSize(Vec2 s);
    void setOffset(Vec2 o);
    bool inWorld() const { return fixture_ != nullptr; }
    // Whether this collider and `other` touch as of the last physics step (both in the world).
    bool isTouching(const BoxCollider2D& other) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    // The box changed: the fixture's shape is made again at the next sync.
    void resync();
    b2Fixture* fixture_ = nullptr;
    b2Body* body_ = nullptr;       // the body the fixture hangs on
    b2Body* ownStatic_ = nullptr;  // a static body made for this collider alone
    Rigidbody2D* rigidbody_ = nullptr;
    std::uint64_t syncedVersion_ = ~0ull;
    bool pending_ = false;
};

// A rigid body: dynamic or kinematic, with velocity, impulses, gravity scale and drag.
class Rigidbody2D final : public Component {
public:
    enum class BodyType {
        Dynamic,    // moved by gravity, forces and contacts
        Kinematic,  // moved only by its velocity; pushes dynamic bodies
        Static,     // never moves by itself
    };
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1.0f;
    float drag = 0.0f;  // linear damping per second
    bool fixedRotation = true;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    void addImpulse(Vec2 impulse);
    void addForce(Vec2 force);
    void setGravityScale(float g);
    void setDrag(float d);
    void setBodyType(BodyType type);
    float mass() const;
    b2Body* body() const { return body_; }

private:
    friend class PhysicsWorld;
    friend class BoxCollider2D;
    void ensureBody();
    b2Body* body_ = nullptr;
    Vec2 pendingVelocity_{};
    std::uint64_t syncedVersion_ = ~0ull;
};

struct RaycastHit {
    BoxCollider2D* collider = nullptr;
    GameObject* object = nullptr;
    float distance = 0.0f;
    Vec2 point{};
    explicit operator bool() const { return collider != nullptr; }
};

// The scene's Box2D world, pulled down by `gravity()` (the game sets it from its content before
// a scene loads; an engine without game content has Earth's 9.81). Trigger contacts are collected during a step
// and dispatched after it; bodies follow the transforms that game code wrote, and transforms
// follow the bodies after the step. Box2D itself stays inside Physics.cpp: this header only
// names its types.
class PhysicsWorld {
public:
    // The farthest from the origin anything in the world may be, in units; a position, size or
    // speed beyond it (or not finite) is held to it before Box2D sees it.
    static constexpr float kWorldLimit = 1.0e6f;
    // The downward pull of the worlds made from now on, units per second squared.
    static float gravity() { return gravity_; }
    static void setGravity(float downward) { gravity_ = downward; }
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One 0.02 s step: sync bodies, Box2D step, write back, trigger events.
    void step(float seconds);
    // Nearest collider (triggers included) on the ray within `length`, among `layerMask`. A
    // collider whose shape holds the origin is met at distance 0.
    RaycastHit raycast(Vec2 origin, Vec2 direction, float length,
                       std::uint32_t layerMask = 0xFFFFFFFFu);
    b2World& world() { return *world_; }
    // An object with colliders in the world has moved (or a collider changed its box): its
    // colliders follow at the next sync.
    void noteMoved(GameObject& object);
    bool tearingDown() const { return tearingDown_; }
    void beginTeardown() { tearingDown_ = true; }

    // Timing of the last step's parts, for the benchmarks (seconds).
    double lastBox2DSeconds = 0.0;
    // Benchmarks: called right before each Box2D step, with the world as the step takes it.
    std::function<void(b2World&)> beforeBox2DStep;

private:
    static inline float gravity_ = 9.81f;
    friend class BoxCollider2D;
    friend class Rigidbody2D;

    // One contact beginning or ending; each side is told on its collider's object and on the
    // object of the body it hung on when the event happened. The shared pointers keep the
    // objects readable until the event has been delivered.
    struct TriggerEvent {
        bool enter;
        BoxCollider2D* a;
        BoxCollider2D* b;
        std::shared_ptr<GameObject> keepA, keepB;
        std::shared_ptr<GameObject> bodyA, bodyB;
    };

    // Box2D's contact listener and filter, which hand their calls to this world.
    class ContactHooks;

    void record(b2Fixture* fa, b2Fixture* fb, bool enter);

    void addPending(BoxCollider2D& c);
    void createFixture(BoxCollider2D& c);
    void destroyFixture(BoxCollider2D& c);
    void syncCollider(BoxCollider2D& c);
    void syncBodies();
    void writeBack();
    void dispatch();
    void flushPending();
    // Bodies, new fixtures and shapes follow the transforms written since the last sync.
    void syncAll();
    void syncMoved();
    // Whether a fixture may not be where its object now is, or one is waiting to be made.
    bool outOfDate() const;

    [[maybe_unused]] Scene& scene_;
    std::unique_ptr<ContactHooks> hooks_;
    std::unique_ptr<b2World> world_;         // after the hooks: it goes first
    std::vector<BoxCollider2D*> colliders_;  // in the world
    std::vector<ObjRef> moved_;              // objects whose colliders may need a sync
    std::vector<BoxCollider2D*> pending_;    // waiting for a fixture
    std::vector<Rigidbody2D*> bodies_;
    std::vector<TriggerEvent> events_;
    bool tearingDown_ = false;
    std::uint64_t syncedWrites_ = ~0ull;
};

}  // namespace eb
