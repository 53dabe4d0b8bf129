#include "platform/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace eb {

namespace {
constexpr float kMinHalfExtent = 0.005f;  // units; Box2D refuses degenerate boxes
constexpr float kShapeTolerance = 1e-5f;

BoxCollider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<BoxCollider2D*>(f->GetUserData().pointer);
}
// A body weighs what its solid colliders give: a trigger only senses and adds no mass (a hit
// receiver must not make the warrior heavier). A body of triggers alone, such as a fire ball,
// weighs what their densities give, so that impulses and gravity still move it.
void settleMass(b2Body* body) {
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData solid{0.0f, {0.0f, 0.0f}, 0.0f};
    bool anySolid = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        anySolid = true;
        b2MassData m;
        f->GetMassData(&m);
        solid.mass += m.mass;
        solid.center += m.mass * m.center;
        solid.I += m.I;
    }
    if (!anySolid) return;
    if (solid.mass > 0.0f) solid.center *= 1.0f / solid.mass;
    body->SetMassData(&solid);
}

PhysicsWorld* worldOf(const Component& c) {
    Scene* s = c.gameObject().scene();
    return s ? &s->physics() : nullptr;
}
// Box2D asserts (and aborts, release builds too) on a number that is not finite. Whatever a
// content file or a game fault hands the physics is held to a finite value within the world
// first, and said once in the log.
float physicsNumber(float v) {
    if (std::isfinite(v) && std::fabs(v) <= PhysicsWorld::kWorldLimit) return v;
    static bool told = false;
    if (!told) {
        told = true;
        spdlog::error("physics was given {} (the world spans at most {} units); held within it", v,
                      PhysicsWorld::kWorldLimit);
    }
    return std::isnan(v) ? 0.0f
                         : std::clamp(v, -PhysicsWorld::kWorldLimit, PhysicsWorld::kWorldLimit);
}
b2Vec2 toB2(Vec2 v) {
    return {physicsNumber(v.x), physicsNumber(v.y)};
}
}  // namespace

// ---- layers ----

PhysicsLayers& PhysicsLayers::get() {
    static PhysicsLayers layers;
    return layers;
}

void PhysicsLayers::reset() {
    for (int i = 0; i < 32; ++i) names_[i] = i == 0 ? "Default" : "";
    matrix_.fill(0xFFFFFFFFu);
}

int PhysicsLayers::nameToLayer(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
}

std::uint32_t PhysicsLayers::mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t m = 0;
    for (auto n : names) {
        int l = nameToLayer(n);
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

std::uint32_t PhysicsLayers::maskOf(const std::vector<std::string>& names,
                                    std::string_view who) const {
    std::uint32_t m = 0;
    for (const std::string& n : names) {
        const int l = nameToLayer(n);
        if (l < 0)
            spdlog::error("{}: a layer mask names an unknown layer \"{}\"", who, n);
        else
            m |= 1u << l;
    }
    return m;
}

void PhysicsLayers::setCollides(int a, int b, bool on) {
    a &= 31;
    b &= 31;
    if (on) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

// ---- BoxCollider2D ----

void BoxCollider2D::onEnable() {
    if (auto* w = worldOf(*this)) w->addPending(*this);
}

void BoxCollider2D::onDisable() {
    if (auto* w = worldOf(*this)) w->destroyFixture(*this);
}

void BoxCollider2D::onDestroy() {
    auto* w = worldOf(*this);
    if (!w || w->tearingDown()) return;
    w->destroyFixture(*this);
    if (ownStatic_) {
        w->world().DestroyBody(ownStatic_);
        ownStatic_ = nullptr;
    }
}

void BoxCollider2D::setTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    if (!fixture_) return;
    fixture_->SetSensor(trigger);
    settleMass(fixture_->GetBody());
}

void BoxCollider2D::setSize(Vec2 s) {
    size = s;
    resync();
}

void BoxCollider2D::setOffset(Vec2 o) {
    offset = o;
    resync();
}

void BoxCollider2D::resync() {
    syncedVersion_ = ~0ull;
    if (auto* w = worldOf(*this)) {
        w->syncedWrites_ = ~0ull;
        if (fixture_) w->noteMoved(gameObject());
    }
}

// ---- Rigidbody2D ----

void Rigidbody2D::awake() {
    ensureBody();
}

void Rigidbody2D::ensureBody() {
    auto* w = worldOf(*this);
    if (body_ || !w || w->tearingDown()) return;
    b2BodyDef def;
    def.type = bodyType == BodyType::Dynamic     ? b2_dynamicBody
               : bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                 : b2_staticBody;
    def.position = toB2(transform().position());
    def.angle = physicsNumber(transform().rotation()) * kDegToRad;
    def.gravityScale = physicsNumber(gravityScale);
    def.linearDamping = std::max(physicsNumber(drag), 0.0f);
    def.fixedRotation = fixedRotation;
    def.allowSleep = false;
    def.linearVelocity = toB2(pendingVelocity_);
    def.enabled = gameObject().activeInHierarchy() && enabled();
    body_ = w->world().CreateBody(&def);
    syncedVersion_ = gameObject().transformVersion();
}

void Rigidbody2D::onEnable() {
    auto* w = worldOf(*this);
    if (!w) return;
    ensureBody();
    if (body_) body_->SetEnabled(true);
    w->bodies_.push_back(this);
    // Colliders below that hang on another body now belong to this one.
    std::function<void(GameObject&)> rebind = [&](GameObject& o) {
        for (auto& comp : o.components())
            if (auto* c = dynamic_cast<BoxCollider2D*>(comp.get());
                c && c->fixture_ && c->body_ != body_) {
                w->destroyFixture(*c);
                w->addPending(*c);
            }
        for (GameObject* child : o.children())
            if (!child->getComponent<Rigidbody2D>()) rebind(*child);
    };
    rebind(gameObject());
}

void Rigidbody2D::onDisable() {
    auto* w = worldOf(*this);
    if (!w) return;
    std::erase(w->bodies_, this);
    if (body_ && !w->tearingDown()) body_->SetEnabled(false);
}

void Rigidbody2D::onDestroy() {
    auto* w = worldOf(*this);
    if (!w) return;
    std::erase(w->bodies_, this);
    if (body_ && !w->tearingDown()) {
        // Colliders still on this body let go first, so none keeps a fixture of a freed body.
        auto colliders = w->colliders_;
        for (BoxCollider2D* c : colliders)
            if (c->body_ == body_) w->destroyFixture(*c);
        w->world().DestroyBody(body_);
    }
    body_ = nullptr;
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity(toB2(v));
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    // Colliders added this frame give the body its mass first.
    if (auto* w = worldOf(*this)) w->syncAll();
    if (body_) body_->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

void Rigidbody2D::addForce(Vec2 force) {
    if (auto* w = worldOf(*this)) w->syncAll();
    if (body_) body_->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::setGravityScale(float g) {
    gravityScale = g;
    if (body_) body_->SetGravityScale(g);
}

void Rigidbody2D::setDrag(float d) {
    drag = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::setBodyType(BodyType type) {
    bodyType = type;
    if (!body_) return;
    body_->SetType(type == BodyType::Dynamic     ? b2_dynamicBody
                   : type == BodyType::Kinematic ? b2_kinematicBody
                                                 : b2_staticBody);
    settleMass(body_);
}

float Rigidbody2D::mass() const {
    if (auto* w = worldOf(*this)) w->syncAll();
    return body_ ? body_->GetMass() : 0.0f;
}

// ---- PhysicsWorld ----

class PhysicsWorld::ContactHooks final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactHooks(PhysicsWorld& owner) : owner_(owner) {}

    void BeginContact(b2Contact* contact) override {
        owner_.record(contact->GetFixtureA(), contact->GetFixtureB(), true);
    }
    void EndContact(b2Contact* contact) override {
        owner_.record(contact->GetFixtureA(), contact->GetFixtureB(), false);
    }
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        BoxCollider2D* a = colliderOf(fa);
        BoxCollider2D* b = colliderOf(fb);
        if (!a || !b) return true;
        return PhysicsLayers::get().collides(a->gameObject().layer, b->gameObject().layer);
    }

private:
    PhysicsWorld& owner_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      hooks_(std::make_unique<ContactHooks>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    world_->SetAllowSleeping(false);
    world_->SetContactListener(hooks_.get());
    world_->SetContactFilter(hooks_.get());
}

PhysicsWorld::~PhysicsWorld() {
    tearingDown_ = true;
    world_->SetContactListener(nullptr);
}

void PhysicsWorld::addPending(BoxCollider2D& c) {
    if (c.fixture_ || c.pending_) return;
    c.pending_ = true;
    pending_.push_back(&c);
}

void PhysicsWorld::flushPending() {
    if (pending_.empty()) return;
    std::vector<BoxCollider2D*> list;
    list.swap(pending_);
    for (BoxCollider2D* c : list) {
        c->pending_ = false;
        if (c->isActiveAndEnabled() && !c->fixture_) createFixture(*c);
    }
}

void PhysicsWorld::createFixture(BoxCollider2D& c) {
    if (tearingDown_) return;
    Rigidbody2D* rb = nullptr;
    for (GameObject* o = &c.gameObject(); o; o = o->parent()) {
        if (auto* r = o->getComponent<Rigidbody2D>(); r && r->isActiveAndEnabled()) {
            rb = r;
            break;
        }
    }
    if (rb) {
        rb->ensureBody();
        c.body_ = rb->body_;
    } else {
        if (!c.ownStatic_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            c.ownStatic_ = world_->CreateBody(&def);
        }
        c.body_ = c.ownStatic_;
    }
    c.rigidbody_ = rb;
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = c.isTrigger;
    def.friction = std::max(physicsNumber(c.friction), 0.0f);
    def.density = std::max(physicsNumber(c.density), 0.0f);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = c.body_->CreateFixture(&def);
    settleMass(c.body_);
    c.syncedVersion_ = ~0ull;
    syncCollider(c);
    colliders_.push_back(&c);
    ++c.gameObject().collidersInWorld_;
}

void PhysicsWorld::destroyFixture(BoxCollider2D& c) {
    if (c.pending_) {
        std::erase(pending_, &c);
        c.pending_ = false;
    }
    if (!c.fixture_) return;
    std::erase(colliders_, &c);
    --c.gameObject().collidersInWorld_;
    if (!tearingDown_) {
        c.body_->DestroyFixture(c.fixture_);
        settleMass(c.body_);
    }
    c.fixture_ = nullptr;
    c.body_ = nullptr;
    c.rigidbody_ = nullptr;
}

void PhysicsWorld::syncCollider(BoxCollider2D& c) {
    std::uint64_t version = c.gameObject().transformVersion();
    if (version == c.syncedVersion_) return;
    c.syncedVersion_ = version;
    Transform& t = c.transform();
    if (c.body_ == c.ownStatic_) {
        c.body_->SetTransform(toB2(t.position()), physicsNumber(t.rotation()) * kDegToRad);
    }
    b2Vec2 bodyPos = c.body_->GetPosition();
    float bodyAngle = c.body_->GetAngle();
    Vec2 worldCenter = t.transformPoint(c.offset);
    Vec2 rel = rotate(worldCenter - Vec2{bodyPos.x, bodyPos.y}, -bodyAngle / kDegToRad);
    Vec2 scale = t.lossyScale();
    float hx = std::max(std::fabs(physicsNumber(c.size.x * scale.x)) * 0.5f, kMinHalfExtent);
    float hy = std::max(std::fabs(physicsNumber(c.size.y * scale.y)) * 0.5f, kMinHalfExtent);
    float angle = physicsNumber(t.rotation()) * kDegToRad - bodyAngle;

    auto* shape = static_cast<b2PolygonShape*>(c.fixture_->GetShape());
    b2PolygonShape wanted;
    wanted.SetAsBox(hx, hy, toB2(rel), angle);
    bool same = shape->m_count == wanted.m_count;
    for (int i = 0; same && i < wanted.m_count; ++i)
        same = std::fabs(shape->m_vertices[i].x - wanted.m_vertices[i].x) < kShapeTolerance &&
               std::fabs(shape->m_vertices[i].y - wanted.m_vertices[i].y) < kShapeTolerance;
    if (same) return;
    *shape = wanted;
    settleMass(c.body_);
    // Re-syncs the broad-phase proxies of the body's fixtures; contacts are kept.
    c.body_->SetTransform(c.body_->GetPosition(), c.body_->GetAngle());
}

void PhysicsWorld::syncBodies() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_) continue;
        std::uint64_t version = rb->gameObject().transformVersion();
        if (version == rb->syncedVersion_) continue;
        rb->syncedVersion_ = version;
        rb->body_->SetTransform(toB2(rb->transform().position()),
                                physicsNumber(rb->transform().rotation()) * kDegToRad);
    }
}

void PhysicsWorld::writeBack() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_ || rb->body_->GetType() == b2_staticBody) continue;
        b2Vec2 p = rb->body_->GetPosition();
        rb->transform().setFromPhysics({p.x, p.y}, rb->body_->GetAngle() / kDegToRad,
                                       !rb->fixedRotation);
        rb->syncedVersion_ = rb->gameObject().transformVersion();
    }
}

void PhysicsWorld::noteMoved(GameObject& object) {
    if (object.movedSinceSync_) return;
    object.movedSinceSync_ = true;
    moved_.push_back(object.ref());
}

// Only the colliders of objects that moved since the last sync can be out of date.
void PhysicsWorld::syncMoved() {
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        GameObject* o = moved_[i].get();
        if (!o) continue;
        o->movedSinceSync_ = false;
        for (const auto& comp : o->components())
            if (auto* c = dynamic_cast<BoxCollider2D*>(comp.get()); c && c->fixture_)
                syncCollider(*c);
    }
    moved_.clear();
}

void PhysicsWorld::syncAll() {
    if (pending_.empty() && syncedWrites_ == GameObject::transformWrites()) return;
    syncBodies();
    flushPending();
    syncMoved();
    syncedWrites_ = GameObject::transformWrites();
}

void PhysicsWorld::step(float seconds) {
    syncAll();
    if (beforeBox2DStep) beforeBox2DStep(*world_);
    auto t0 = std::chrono::steady_clock::now();
    world_->Step(seconds, 8, 3);
    lastBox2DSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    writeBack();
    syncedWrites_ = GameObject::transformWrites();
    dispatch();
}

void PhysicsWorld::record(b2Fixture* fa, b2Fixture* fb, bool enter) {
    if (tearingDown_) return;
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    BoxCollider2D* a = colliderOf(fa);
    BoxCollider2D* b = colliderOf(fb);
    if (!a || !b) return;
    auto bodyOwner = [](BoxCollider2D* c) -> std::shared_ptr<GameObject> {
        if (!c->rigidbody_) return nullptr;
        GameObject& o = c->rigidbody_->gameObject();
        return &o == &c->gameObject() ? nullptr : o.shared_from_this();
    };
    events_.push_back({enter, a, b, a->gameObject().shared_from_this(),
                       b->gameObject().shared_from_this(), bodyOwner(a), bodyOwner(b)});
}

namespace {
// A contact message goes to the collider's own object and, when it differs, to the object
// of the body the collider hangs on.
void tell(BoxCollider2D& self, GameObject* bodyObject, BoxCollider2D& other, bool enter) {
    auto deliver = [&](GameObject& o) {
        if (o.removed() || !o.activeInHierarchy()) return;
        // Copied: a handler may add components.
        auto comps = o.components();
        for (auto& comp : comps) {
            if (!comp->isActiveAndEnabled()) continue;
            if (enter)
                comp->onTriggerEnter(other);
            else
                comp->onTriggerExit(other);
        }
    };
    deliver(self.gameObject());
    if (bodyObject) deliver(*bodyObject);
}
}  // namespace

void PhysicsWorld::dispatch() {
    if (events_.empty()) return;
    std::vector<TriggerEvent> events;
    events.swap(events_);
    for (TriggerEvent& e : events) {
        tell(*e.a, e.bodyA.get(), *e.b, e.enter);
        tell(*e.b, e.bodyB.get(), *e.a, e.enter);
    }
}

namespace {
bool inMask(std::uint32_t mask, const BoxCollider2D& c) {
    return (mask >> (c.gameObject().layer & 31)) & 1u;
}

class NearestRay : public b2RayCastCallback {
public:
    std::uint32_t mask;
    BoxCollider2D* hit = nullptr;
    float fraction = 1.0f;
    b2Vec2 point{};
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float frac) override {
        BoxCollider2D* c = colliderOf(f);
        if (!c || !inMask(mask, *c)) return -1.0f;
        hit = c;
        fraction = frac;
        point = p;
        return frac;
    }
};

// The first collider among the mask's layers whose shape holds the point.
class ShapeAround : public b2QueryCallback {
public:
    std::uint32_t mask;
    b2Vec2 point;
    BoxCollider2D* hit = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        BoxCollider2D* c = colliderOf(f);
        if (!c || !inMask(mask, *c) || !f->TestPoint(point)) return true;
        hit = c;
        return false;
    }
};
}  // namespace

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length,
                                 std::uint32_t layerMask) {
    Vec2 dir = direction.normalized();
    if (!(length > 0.0f) || dir.lengthSquared() == 0.0f) return {};
    const b2Vec2 from = toB2(origin), to = toB2(origin + dir * length);
    if (from == to) return {};  // Box2D refuses a ray of no length
    syncAll();
    // Box2D skips a shape that holds the ray's start; such a shape is the nearest hit of all.
    ShapeAround around;
    around.mask = layerMask;
    around.point = toB2(origin);
    b2AABB box;
    box.lowerBound = around.point;
    box.upperBound = around.point;
    world_->QueryAABB(&around, box);
    if (around.hit) return {around.hit, &around.hit->gameObject(), 0.0f, origin};
    NearestRay cb;
    cb.mask = layerMask;
    world_->RayCast(&cb, from, to);
    if (!cb.hit) return {};
    return {cb.hit, &cb.hit->gameObject(), cb.fraction * length, {cb.point.x, cb.point.y}};
}

}  // namespace eb
