/*
 * Keeps the object tree consistent as objects move, change parent, hide or gain components.
 * Transforms store local values only; world values are worked out on demand by walking the parent
 * chain. A transform write passes through markTransformChanged, which bumps version counters down
 * the subtree and tells physics about objects with live colliders. Activity is cached per object
 * and pushed down the tree, with the scene told of each change. Components reach their scene
 * through their owner, so enabling callbacks and routines take effect only once the owner is in a
 * scene.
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

// A 2x3 affine matrix: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves. With scale {2, 1}, 90 degrees and position {5, 0},
    // the point {1, 0} becomes {2, 0}, then {0, 2}, then {5, 2}.
    static Affine local(Vec2 p, float degrees, Vec2 s) {
        float r = degrees * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
    }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyInverse(Vec2 p) const {
        float det = a * d - b * c;
        // A scale of zero on either axis flattens the matrix and leaves no inverse. The zero
        // vector comes back then, so a world position set under such a parent becomes local zero.
        if (std::fabs(det) < 1e-12f) return {};
        float px = p.x - tx, py = p.y - ty;
        return {(d * px - c * py) / det, (-b * px + a * py) / det};
    }
};

Affine worldMatrix(const GameObject* o) {
    Affine m;
    std::vector<const GameObject*> chain;
    // The chain is gathered from the object up to its root, then multiplied from the root down,
    // because each local matrix is expressed in its parent's space. A null object yields the
    // identity.
    for (; o; o = o->parent()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform();
        m = m * Affine::local(t.localPosition(), t.localRotation(), t.localScale());
    }
    return m;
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

Vec2 Transform::position() const {
    if (!owner_->parent()) return localPosition_;
    return worldMatrix(owner_->parent()).apply(localPosition_);
}

float Transform::rotation() const {
    float r = 0.0f;
    for (const GameObject* o = owner_; o; o = o->parent()) {
        const Transform& t = o->transform();
        // A mirrored ancestor turns the rotations below it the other way.
        float mirror = 1.0f;
        // The sign comes from the ancestors of o, not from o itself. With a parent scaled {-1, 1}
        // and turned 30 degrees, a child turned 10 contributes -10, so its world rotation is 20.
        for (const GameObject* p = o->parent(); p; p = p->parent()) {
            Vec2 s = p->transform().localScale();
            if (s.x * s.y < 0) mirror = -mirror;
        }
        r += mirror * t.localRotation();
    }
    return r;
}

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
    setLocalPosition(worldMatrix(owner_->parent()).applyInverse(world));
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
    // Inverts rotation(): in a parent mirrored by {-1, 1} and turned 30, a world angle of 20 gives
    // (20 - 30) * -1 = 10. Multiplying by the mirror undoes it, since it is either 1 or -1.
    setLocalRotation((worldDegrees - parentRotation) * mirror);
}

Vec2 Transform::transformPoint(Vec2 local) const {
    return worldMatrix(owner_).apply(local);
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    return worldMatrix(owner_).applyInverse(world);
}

void Transform::setFromPhysics(Vec2 world, float worldDegrees, bool withRotation) {
    // The setters below raise the version of this object and its descendants. Putting back this
    // object's own number stops the next sync from treating the physics result as a move made by
    // game code; the global write count still rises.
    std::uint64_t keep = owner_->transformVersion_;
    setPosition(world);
    if (withRotation) setRotation(worldDegrees);
    // The body is where physics put it: only the children have moved.
    owner_->transformVersion_ = keep;
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::markTransformChanged() {
    ++transformWrites_;
    // Descendants are bumped too, since their world placement depends on this transform even
    // though their local values stay the same.
    ++transformVersion_;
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
    // An unchanged result ends the walk: children derive their state from this one, so theirs
    // cannot have changed either. An object hidden by its own flag thus shields its subtree from
    // changes above.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (scene_) scene_->onActiveChanged(*this, now);
    for (GameObject* c : children_) c->refreshActiveInHierarchy(now);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // Must be read before the links change, while the old parent still defines the world position.
    // Only position is preserved; local rotation and scale stay as they are and take on the new
    // parent's effect.
    Vec2 world = transform_.position();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) transform_.setPosition(world);
    // Needed even without keepWorldPosition: the local values are then untouched, but the new
    // parent chain gives the subtree another world placement.
    markTransformChanged();
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::findChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->name == head) {
            if (slash == std::string_view::npos) return c;
            // The first name of a path must match a direct child, but the last may lie deeper:
            // "a/b" finds b anywhere below a child a. When one a lacks it, the search goes on to
            // the next sibling of that name.
            if (GameObject* found = c->findChild(path.substr(slash + 1))) return found;
        }
    }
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
    // Owner and class info are set before the scene hears of the component, so the scene can use
    // both at once.
    c.owner_ = this;
    c.classInfo_ = info;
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
        // enabledCalled_ pairs the callbacks: onDisable follows only an onEnable that was
        // recorded. A component that has not awoken gets no onEnable here. The flag changes before
        // the callback runs, so a nested call sees the new state.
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
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!owner_ || !owner_->scene_ || !owner_->activeInHierarchy() || owner_->removed()) {
        // release() has taken the coroutine out of its Routine, so a refused one must be destroyed
        // by hand or its frame would leak.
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
        // The arguments are taken by value so that the coroutine frame owns them; they must
        // outlive this call, as the loop resumes long after it returns. With first 1 and every 2,
        // the action is due at about 1, 3 and 5 seconds.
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
