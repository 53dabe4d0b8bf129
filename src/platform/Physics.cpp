#include "platform/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/PhysicsBox2D.h"
#include "platform/Scene.h"

namespace eb {

namespace {
constexpr float kMinHalfExtent = 0.005f;  // units; Box2D refuses degenerate boxes
constexpr float kShapeTolerance = 1e-5f;

BoxCollider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<BoxCollider2D*>(f->GetUserData().pointer);
}
}  // namespace

// A body weighs what its solid colliders give: a trigger only senses and adds no mass (a hit
// receiver must not make the warrior heavier). A body of triggers alone, such as a fire ball,
// weighs what their densities give, so that impulses and gravity still move it.
void settleMass(b2Body* body) {
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Box2D's own result counts sensors as well. It stands for a body of triggers alone and is
    // replaced below when a solid fixture exists.
    body->ResetMassData();
    b2MassData solid{0.0f, {0.0f, 0.0f}, 0.0f};
    bool anySolid = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        anySolid = true;
        b2MassData m;
        f->GetMassData(&m);
        solid.mass += m.mass;
        // Centres are summed weighted by mass and divided by the total at the end: masses 2 at x =
        // 0 and 1 at x = 3 give a centre at x = 1. Inertias add directly because each is taken
        // about the body origin.
        solid.center += m.mass * m.center;
        solid.I += m.I;
    }
    if (!anySolid) return;
    if (solid.mass > 0.0f) solid.center *= 1.0f / solid.mass;
    body->SetMassData(&solid);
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
    // Takes the place of Box2D's default filter, so the layer table decides which pairs meet.
    // Fixtures without a collider pointer collide with everything.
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
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -gravity_))) {
    world_->SetAllowSleeping(false);
    world_->SetContactListener(hooks_.get());
    world_->SetContactFilter(hooks_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // From here on a collider going away just clears its pointers: its fixture is left to the
    // world's own destruction, and no new fixtures or events are made.
    tearingDown_ = true;
    world_->SetContactListener(nullptr);
}

void PhysicsWorld::addPending(BoxCollider2D& c) {
    // The flag keeps a collider from being queued twice, which makes repeated requests harmless.
    if (c.fixture_ || c.pending_) return;
    c.pending_ = true;
    pending_.push_back(&c);
}

void PhysicsWorld::flushPending() {
    if (pending_.empty()) return;
    // The queue is emptied before the work starts, and each collider is tested again because it
    // may have been disabled since it was queued.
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
        if (Rigidbody2D* r = o->rigidbody(); r && r->isActiveAndEnabled()) {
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
    // A collider still waiting in the queue has to leave it, or the queue would keep a pointer to
    // it.
    if (c.pending_) {
        std::erase(pending_, &c);
        c.pending_ = false;
    }
    if (!c.fixture_) return;
    std::erase(colliders_, &c);
    --c.gameObject().collidersInWorld_;
    if (!tearingDown_) {
        c.body_->DestroyFixture(c.fixture_);
        // The remaining fixtures must be weighed again, since the one removed may have carried
        // mass.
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
    // A collider on its own static body moves that body to its object. On a rigidbody, the body is
    // placed by syncBodies and just the shape is adjusted here.
    if (c.body_ == c.ownStatic_) {
        c.body_->SetTransform(toB2(t.position()), physicsNumber(t.rotation()) * kDegToRad);
    }
    b2Vec2 bodyPos = c.body_->GetPosition();
    float bodyAngle = c.body_->GetAngle();
    Vec2 worldCenter = t.transformPoint(c.offset);
    // Fixture shapes live in the body's frame, so the world offset is turned back by the body's
    // angle, converted to degrees for rotate. For a body at {3, 0} turned 90 degrees, a centre at
    // {3, 2} becomes {2, 0}.
    Vec2 rel = rotate(worldCenter - Vec2{bodyPos.x, bodyPos.y}, -bodyAngle / kDegToRad);
    Vec2 scale = t.lossyScale();
    // SetAsBox takes half extents, and fabs accepts the negative scales used for mirroring. Size 2
    // at scale -1.5 gives 1.5; size 0.004 at scale 1 would give 0.002 and is raised to 0.005.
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
    // A collider that moved rigidly with its body ends up with the same local box, so the mass and
    // broad-phase work below is skipped.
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
        // Recording the version means a body is repositioned once per outside change; otherwise
        // each sync would reset it to the transform.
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
        // Marks the written-back placement as already known, so the next syncBodies does not push
        // it into the body again.
        rb->syncedVersion_ = rb->gameObject().transformVersion();
    }
}

void PhysicsWorld::noteMoved(GameObject& object) {
    // One entry per object is enough, however many writes it gets between syncs; syncMoved clears
    // the flag.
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
        for (BoxCollider2D* c : o->colliders())
            if (c->fixture_) syncCollider(*c);
    }
    moved_.clear();
}

// A write to an object without colliders (the camera, a sprite, an interface element, a body
// that carries none) leaves every fixture where it is: only the moved list and new fixtures
// call for a sync. A body without fixtures that moved still follows at the next sync, which
// changes nothing any contact or ray could tell.
bool PhysicsWorld::outOfDate() const {
    if (!pending_.empty()) return true;
    return syncedWrites_ != GameObject::transformWrites() && !moved_.empty();
}

void PhysicsWorld::syncAll() {
    if (!outOfDate()) return;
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
    // The write-back raised the global count itself. Storing it before dispatch hides those writes
    // from the next syncAll, while moves made by the handlers still count.
    syncedWrites_ = GameObject::transformWrites();
    // Handlers run after Step has returned, because Box2D refuses to create or destroy bodies and
    // fixtures while it is stepping.
    dispatch();
}

void PhysicsWorld::record(b2Fixture* fa, b2Fixture* fb, bool enter) {
    if (tearingDown_) return;
    // Contacts between two solid fixtures are resolved by Box2D and produce no message; at least
    // one side has to be a trigger.
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    BoxCollider2D* a = colliderOf(fa);
    BoxCollider2D* b = colliderOf(fb);
    if (!a || !b) return;
    auto bodyOwner = [](BoxCollider2D* c) -> std::shared_ptr<GameObject> {
        if (!c->rigidbody_) return nullptr;
        GameObject& o = c->rigidbody_->gameObject();
        // Null when the body sits on the collider's own object, which would otherwise be told
        // twice. The shared pointers in the event keep the objects alive until it is delivered.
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
            // Tested per component, just before its call, since an earlier handler may have
            // disabled it or hidden or removed the object.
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
    // Swapping first lets handlers cause new contacts without disturbing this loop; those wait in
    // events_ for the next dispatch.
    events.swap(events_);
    for (TriggerEvent& e : events) {
        tell(*e.a, e.bodyA.get(), *e.b, e.enter);
        tell(*e.b, e.bodyB.get(), *e.a, e.enter);
    }
}

namespace {
bool inMask(std::uint32_t mask, const BoxCollider2D& c) {
    // Bit n of the mask stands for layer n: mask 8 accepts layer 3. The & 31 keeps the shift
    // within the 32 bits, so layer 33 is tested as layer 1.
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
        // -1 makes Box2D ignore this fixture and carry on. Returning the fraction further down
        // clips the ray there, so later reports can only be nearer and the last one stored is the
        // nearest.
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
        // The query reports fixtures by bounding box, so the exact point test is still needed.
        // True continues the search and false ends it at the first match.
        if (!c || !inMask(mask, *c) || !f->TestPoint(point)) return true;
        hit = c;
        return false;
    }
};
}  // namespace

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length,
                                 std::uint32_t layerMask) {
    Vec2 dir = direction.normalized();
    // Written as a negated comparison so that a NaN length is turned away too.
    if (!(length > 0.0f) || dir.lengthSquared() == 0.0f) return {};
    const b2Vec2 from = toB2(origin), to = toB2(origin + dir * length);
    // This can happen with a positive length: at x = 1000, adding 0.00001 is lost in float
    // rounding and both ends coincide.
    if (from == to) return {};  // Box2D refuses a ray of no length
    // Every ray syncs what moved, on its layers or not: Box2D's broad phase keeps a margin
    // round each shape from where it was synced, so syncing less often would change the
    // contacts of a later step (and the game would no longer replay the same).
    syncAll();
    // Box2D skips a shape that holds the ray's start; such a shape is the nearest hit of all.
    ShapeAround around;
    around.mask = layerMask;
    around.point = toB2(origin);
    b2AABB box;
    box.lowerBound = around.point;
    box.upperBound = around.point;
    world_->QueryAABB(&around, box);
    // A start inside a shape counts as a hit at distance 0, at the origin itself.
    if (around.hit) return {around.hit, &around.hit->gameObject(), 0.0f, origin};
    NearestRay cb;
    cb.mask = layerMask;
    world_->RayCast(&cb, from, to);
    if (!cb.hit) return {};
    // The fraction is relative to the whole ray: 0.25 of a length of 10 is a distance of 2.5.
    return {cb.hit, &cb.hit->gameObject(), cb.fraction * length, {cb.point.x, cb.point.y}};
}

}  // namespace eb
