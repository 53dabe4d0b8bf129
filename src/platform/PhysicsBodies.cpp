// The physics components: the layer table, box colliders and rigid bodies. The world that
// steps them and reports contacts is in Physics.cpp.
#include <cmath>

#include "platform/Engine.h"
#include "platform/PhysicsBox2D.h"
#include "platform/Scene.h"

namespace eb {

namespace {
// Null while the object belongs to no scene; the callers then leave the physics side alone.
PhysicsWorld* worldOf(const Component& c) {
    Scene* s = c.gameObject().scene();
    return s ? &s->physics() : nullptr;
}
}  // namespace

// ---- layers ----

PhysicsLayers& PhysicsLayers::get() {
    static PhysicsLayers layers;
    return layers;
}

void PhysicsLayers::reset() {
    // An empty name marks a layer without a name, which nameToLayer never matches.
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
        // An unknown name adds no bit and is not logged, unlike in maskOf. Layer 3 sets bit 3, the
        // value 8.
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
    // Keeps the shifts and indices within 0 to 31, so layer 33 is taken as layer 1.
    a &= 31;
    b &= 31;
    if (on) {
        // Both directions are written, so collides(a, b) and collides(b, a) agree.
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

// ---- BoxCollider2D ----

void BoxCollider2D::onEnable() {
    // Only queues the collider. The fixture is made at the next sync, which checks again that the
    // collider is still active.
    if (auto* w = worldOf(*this)) w->addPending(*this);
}

void BoxCollider2D::onDisable() {
    // Also takes back a collider still waiting for its fixture. Its own static body stays, to be
    // used again when it is enabled.
    if (auto* w = worldOf(*this)) w->destroyFixture(*this);
}

void BoxCollider2D::onDestroy() {
    auto* w = worldOf(*this);
    if (!w || w->tearingDown()) return;
    w->destroyFixture(*this);
    // The fixture is gone by now, so the body made for this collider alone can follow.
    if (ownStatic_) {
        w->world().DestroyBody(ownStatic_);
        ownStatic_ = nullptr;
    }
}

void BoxCollider2D::setTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    // Without a fixture the flag is enough, since createFixture reads it.
    if (!fixture_) return;
    fixture_->SetSensor(trigger);
    // A trigger adds no mass beside solid colliders, so the body's mass may change with the flag.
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

bool BoxCollider2D::isTouching(const BoxCollider2D& other) const {
    if (!fixture_ || !other.fixture_) return false;
    // Box2D keeps a contact once the bounding boxes overlap, so finding the pair is not enough and
    // IsTouching decides. Either fixture may be A.
    for (b2ContactEdge* edge = fixture_->GetBody()->GetContactList(); edge; edge = edge->next) {
        const b2Contact* c = edge->contact;
        const bool pair = (c->GetFixtureA() == fixture_ && c->GetFixtureB() == other.fixture_) ||
                          (c->GetFixtureB() == fixture_ && c->GetFixtureA() == other.fixture_);
        if (pair && c->IsTouching()) return true;
    }
    return false;
}

void BoxCollider2D::resync() {
    // The transform has not changed, so syncCollider would skip this collider on an equal version;
    // this value forces the comparison to fail.
    syncedVersion_ = ~0ull;
    if (auto* w = worldOf(*this)) {
        // Makes outOfDate() look at the moved list even if no transform was written since the last
        // sync. A collider without a fixture needs no entry there, as its shape is built from the
        // current size and offset.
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
    // Can be called repeatedly: awake, onEnable and createFixture all come here, and whichever is
    // first makes the body.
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
    // A velocity set before the body existed takes effect here.
    def.linearVelocity = toB2(pendingVelocity_);
    def.enabled = gameObject().activeInHierarchy() && enabled();
    body_ = w->world().CreateBody(&def);
    // The body was made at the current transform, so syncBodies need not place it again until the
    // next write.
    syncedVersion_ = gameObject().transformVersion();
}

void Rigidbody2D::onEnable() {
    auto* w = worldOf(*this);
    if (!w) return;
    ensureBody();
    if (body_) body_->SetEnabled(true);
    // syncBodies and writeBack walk this list, so only bodies of enabled components exchange
    // positions with their transforms.
    w->bodies_.push_back(this);
    // Colliders below that hang on another body now belong to this one.
    std::function<void(GameObject&)> rebind = [&](GameObject& o) {
        for (BoxCollider2D* c : o.colliders())
            if (c->fixture_ && c->body_ != body_) {
                // The order matters: addPending ignores a collider that still has a fixture. The
                // new one is made at the next sync, on the body found then.
                w->destroyFixture(*c);
                w->addPending(*c);
            }
        // Stops at a child with a Rigidbody2D of its own, leaving the colliders from there down as
        // they are.
        for (GameObject* child : o.children())
            if (!child->rigidbody()) rebind(*child);
    };
    rebind(gameObject());
}

void Rigidbody2D::onDisable() {
    auto* w = worldOf(*this);
    if (!w) return;
    std::erase(w->bodies_, this);
    // The body is kept, only switched off, so its colliders' fixtures stay on it and onEnable can
    // switch it on again.
    if (body_ && !w->tearingDown()) body_->SetEnabled(false);
}

void Rigidbody2D::onDestroy() {
    auto* w = worldOf(*this);
    if (!w) return;
    std::erase(w->bodies_, this);
    if (body_ && !w->tearingDown()) {
        // Colliders still on this body let go first, so none keeps a fixture of a freed body.
        auto colliders = w->colliders_;
        // Walks a copy, because destroyFixture erases from the world's own list.
        for (BoxCollider2D* c : colliders)
            if (c->body_ == body_) w->destroyFixture(*c);
        w->world().DestroyBody(body_);
    }
    // During teardown the body itself is left to the b2World, which frees its bodies when it is
    // destroyed.
    body_ = nullptr;
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    // Kept even when a body exists, so velocity() has an answer without one and a body made later
    // starts with it.
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity(toB2(v));
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    // Colliders added this frame give the body its mass first.
    if (auto* w = worldOf(*this)) w->syncAll();
    if (body_) body_->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

void Rigidbody2D::addForce(Vec2 force) {
    // Syncs first for the same reason as addImpulse: waiting colliders may still change the mass
    // and its centre.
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
    // SetType computes the mass from the densities of all fixtures, triggers included, so the
    // solid-only mass has to be set again.
    settleMass(body_);
}

float Rigidbody2D::mass() const {
    // Without the sync, colliders still waiting for a fixture would be missing from the result.
    if (auto* w = worldOf(*this)) w->syncAll();
    return body_ ? body_->GetMass() : 0.0f;
}

}  // namespace eb
