/*
 * Keeps the tree of game objects consistent: placement, shown state, parent links and attached
 * components. Every transform write goes through a local setter, which invalidates cached world
 * matrices down the subtree and raises the version counters that physics compares; matrices are
 * rebuilt only when next read. Hiding and reparenting pass the new state down the children in the
 * same way and tell the scene. Components reach the scene through their owner, so their callbacks
 * and routines depend on that owner being in a scene and shown.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"

namespace eb {

namespace {

using Affine = Transform::Affine;

// Scales first, then rotates, then moves. With 90 degrees and scale (2, 1), the local point (1, 0)
// lands at p + (0, 2).
Affine localMatrix(Vec2 p, float degrees, Vec2 s) {
    float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}
// The product applies `o` first and `m` second, so the parent's matrix goes on the left.
Affine operator*(const Affine& m, const Affine& o) {
    return {m.a * o.a + m.c * o.b, m.b * o.a + m.d * o.b,          m.a * o.c + m.c * o.d,
            m.b * o.c + m.d * o.d, m.a * o.tx + m.c * o.ty + m.tx, m.b * o.tx + m.d * o.ty + m.ty};
}
Vec2 apply(const Affine& m, Vec2 p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}
// A matrix flattened by a near-zero scale has no inverse; the answer is then (0, 0), so
// setPosition() under such a parent puts the object at the parent's origin.
Vec2 applyInverse(const Affine& m, Vec2 p) {
    float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12f) return {};
    float px = p.x - m.tx, py = p.y - m.ty;
    return {(m.d * px - m.c * py) / det, (-m.b * px + m.a * py) / det};
}

}  // namespace

// ---- Transform ----

void Transform::setLocalPosition(Vec2 p) {
    localPosition_ = p;
    owner_->markTransformChanged();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    owner_->markTransformChanged();
}

void Transform::setLocalScale(Vec2 s) {
    localScale_ = s;
    owner_->markTransformChanged();
}

// The parent call recurses, filling the ancestors' caches on the way, so siblings read afterwards
// reuse them.
const Affine& Transform::world() const {
    if (!worldKnown_) {
        // The same products, in the same order, as multiplying down from the root.
        const GameObject* parent = owner_->parent();
        const Affine local = localMatrix(localPosition_, localRotation_, localScale_);
        world_ = (parent ? parent->transform().world() : Affine{}) * local;
        worldKnown_ = true;
    }
    return world_;
}

Vec2 Transform::position() const {
    if (!owner_->parent()) return localPosition_;
    return apply(owner_->parent()->transform().world(), localPosition_);
}

float Transform::rotation() const {
    float r = 0.0f;
    for (const GameObject* o = owner_; o; o = o->parent()) {
        const Transform& t = o->transform();
        // A mirrored ancestor turns the rotations below it the other way.
        float mirror = 1.0f;
        // A local 30 degrees under a parent turned by 10 with scale (-1, 1) gives -30 + 10 = -20.
        // Two mirrors cancel out.
        for (const GameObject* p = o->parent(); p; p = p->parent()) {
            Vec2 s = p->transform().localScale();
            if (s.x * s.y < 0) mirror = -mirror;
        }
        r += mirror * t.localRotation();
    }
    return r;
}

// Multiplies the scales axis by axis and ignores rotations between levels, so it can differ from
// what world() does to a shape.
Vec2 Transform::lossyScale() const {
    Vec2 s{1, 1};
    for (const GameObject* o = owner_; o; o = o->parent()) {
        s.x *= o->transform().localScale().x;
        s.y *= o->transform().localScale().y;
    }
    return s;
}

void Transform::setPosition(Vec2 world) {
    if (!owner_->parent()) {
        setLocalPosition(world);
        return;
    }
    setLocalPosition(applyInverse(owner_->parent()->transform().world(), world));
}

void Transform::setRotation(float worldDegrees) {
    float parentRotation = 0.0f;
    float mirror = 1.0f;
    if (const GameObject* p = owner_->parent()) {
        parentRotation = p->transform().rotation();
        for (; p; p = p->parent()) {
            Vec2 s = p->transform().localScale();
            if (s.x * s.y < 0) mirror = -mirror;
        }
    }
    // Undoes rotation(): for a world angle of -20 under a parent at 10 with one mirror, (-20 - 10)
    // * -1 = 30.
    setLocalRotation((worldDegrees - parentRotation) * mirror);
}

Vec2 Transform::transformPoint(Vec2 local) const {
    return apply(world(), local);
}

Vec2 Transform::inverseTransformPoint(Vec2 point) const {
    return applyInverse(world(), point);
}

void Transform::setFromPhysics(Vec2 world, float worldDegrees, bool withRotation) {
    // The setters below raise the version of this object and of its descendants; putting back only
    // this one keeps physics from taking its own result for an outside write.
    std::uint64_t keep = owner_->transformVersion_;
    setPosition(world);
    if (withRotation) setRotation(worldDegrees);
    // The body is where physics put it: only the children have moved.
    owner_->transformVersion_ = keep;
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject::~GameObject() = default;

// Must reach every descendant, since each cached matrix contains its ancestors'. The global count
// rises once per object reached: a parent with two children adds three.
void GameObject::markTransformChanged() {
    ++transformWrites_;
    ++transformVersion_;
    transform_.worldKnown_ = false;
    if (collidersInWorld_ > 0 && scene_) scene_->physics().noteMoved(*this);
    for (GameObject* c : children_) c->markTransformChanged();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    refreshActiveInHierarchy(parentActive);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // The children depend only on this result, so an unchanged one ends the walk. Showing an
    // object under a hidden parent stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (scene_) scene_->onActiveChanged(*this, now);
    for (GameObject* c : children_) c->refreshActiveInHierarchy(now);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // Read before the links change, because position() goes through the current parent. Local
    // rotation and scale are kept as they are, so their world values may change.
    Vec2 world = transform_.position();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) transform_.setPosition(world);
    markTransformChanged();
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Each name before the last slash must be a direct child, while the last may lie deeper: "a/b"
// finds b anywhere below a child a. If one child a has no b, the next one of that name is tried.
GameObject* GameObject::findChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->name == head) {
            if (slash == std::string_view::npos) return c;
            if (GameObject* found = c->findChild(path.substr(slash + 1))) return found;
        }
    }
    // Direct children have been tried first, so a nearer match wins over one deeper in an earlier
    // branch.
    if (slash == std::string_view::npos) {
        for (GameObject* c : children_)
            if (GameObject* found = c->findChild(path)) return found;
    }
    return nullptr;
}

void GameObject::addComponent(std::shared_ptr<Component> component, const ClassInfo* info) {
    attach(std::move(component), info);
}

void GameObject::attach(std::shared_ptr<Component> component, const ClassInfo* info) {
    Component& c = *component;
    c.owner_ = this;
    c.classInfo_ = info;
    if (auto* box = dynamic_cast<BoxCollider2D*>(&c))
        colliders_.push_back(box);
    else if (auto* body = dynamic_cast<Rigidbody2D*>(&c); body && !rigidbody_)
        rigidbody_ = body;
    // This shared pointer keeps the component alive for the raw pointers stored above. The scene
    // is told last, when owner and lists are complete.
    components_.push_back(std::move(component));
    if (scene_) scene_->onComponentAttached(c);
}

// ---- Component ----

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->scene_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        // Before awake only the flag is stored. `enabledCalled_` pairs the callbacks, so
        // onDisable() runs only after a matching enable.
        if (awoken_ && !enabledCalled_) {
            enabledCalled_ = true;
            owner_->scene_->invalidateCallList();
            onEnable();
        }
    } else if (enabledCalled_) {
        // Its routines go on: only hiding or removing the object ends them.
        enabledCalled_ = false;
        owner_->scene_->invalidateCallList();
        onDisable();
    }
}

void Component::startRoutine(Routine routine) {
    // release() hands over the coroutine handle, so a refused routine has to be destroyed here.
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!owner_ || !owner_->scene_ || !owner_->activeInHierarchy() || owner_->removed()) {
        h.destroy();
        return;
    }
    owner_->scene_->addRoutine(*this, h);
}

void Component::stopAllRoutines() {
    if (owner_ && owner_->scene_) owner_->scene_->stopRoutines(*this);
}

void Component::invokeRepeating(std::function<void()> action, double delay, double interval) {
    struct Repeater {
        // The parameters are taken by value and live in the coroutine's frame, so they outlast
        // this call. With a delay of 2 and an interval of 5 the action is due at about 2, 7 and 12
        // seconds.
        static Routine run(std::function<void()> act, double first, double every) {
            co_await wait(first);
            for (;;) {
                act();
                co_await wait(every);
            }
        }
    };
    startRoutine(Repeater::run(std::move(action), delay, interval));
}

}  // namespace eb
