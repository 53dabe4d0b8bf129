/*
 * Builds, wakes, calls and removes the objects of one scene. Components sit in one list sorted by
 * class order and sequence number. Those between onEnable and onDisable form the call list, which
 * is rebuilt when marked dirty, and each callback pass walks a copy of it. New components of shown
 * objects are woken at once, or together when the outermost build ends. Asking for a removal only
 * queues it: runRemovals() later tears the tree down and then drops its pointers from the lists.
 */
#include "platform/Scene.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <limits>
#include <map>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

namespace {
constexpr double kTimeEpsilon = 1e-9;

// Climbs the parent links from the object itself, so an object counts as lying under itself.
bool isUnder(const GameObject& object, const GameObject& parent) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &parent) return true;
    return false;
}

}  // namespace

// A component without class info counts as order 0. Equal orders fall back to the sequence number,
// which differs between components, so no two ever tie.
bool Scene::runsEarlier(const Component* a, const Component* b) {
    int oa = a->classInfo() ? a->classInfo()->order : 0;
    int ob = b->classInfo() ? b->classInfo()->order : 0;
    if (oa != ob) return oa < ob;
    return a->sequence_ < b->sequence_;
}

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>(*this)) {}

Scene::~Scene() {
    // Done in the body because members are destroyed after it: physics_ must still exist while
    // onDestroy callbacks run.
    removeAll();
}

GameObject& Scene::createObject(std::string objectName, GameObject* parent) {
    auto object = std::make_shared<GameObject>(std::move(objectName));
    object->scene_ = this;
    objects_.push_back(object);
    if (parent) object->setParent(parent, false);
    return *object;
}

void Scene::onComponentAttached(Component& c) {
    c.sequence_ = nextSequence_++;
    // The newest component has the highest sequence number, so it lands behind the others of its
    // class order. The search relies on components_ being sorted already.
    auto pos = std::upper_bound(components_.begin(), components_.end(), &c, runsEarlier);
    components_.insert(pos, &c);
    callListDirty_ = true;
    // Components of a hidden object are left asleep until onActiveChanged() reports it shown.
    if (!c.gameObject().activeInHierarchy()) return;
    if (building_ > 0)
        pendingWake_.push_back(&c);
    else
        wake(c);
}

void Scene::onActiveChanged(GameObject& object, bool nowActive) {
    for (auto& comp : object.components_) {
        Component& c = *comp;
        if (nowActive) {
            if (building_ > 0)
                pendingWake_.push_back(&c);
            else
                wake(c);
        } else {
            disableComponent(c);
        }
    }
}

void Scene::wake(Component& c) {
    // Checked again because a component queued during a build may have been hidden or removed
    // before its turn.
    if (c.gameObject().removed() || !c.gameObject().activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the call, so awake() runs once even if it leads back here. Hiding and showing
        // the object later repeats only onEnable().
        c.awoken_ = true;
        c.awake();
    }
    enableComponent(c);
}

void Scene::enableComponent(Component& c) {
    // enabledCalled_ pairs the callbacks: no second onEnable() without an onDisable() between
    // them. The other tests matter after awake(), which may have switched the component off or
    // hidden its object.
    if (c.enabledCalled_ || !c.enabled_ || !c.gameObject().activeInHierarchy()) return;
    c.enabledCalled_ = true;
    callListDirty_ = true;
    c.onEnable();
}

void Scene::disableComponent(Component& c) {
    // The object is going away or being hidden: its routines end, enabled or not.
    stopRoutines(c);
    // A component that was switched off has had its onDisable() or never had onEnable(), so it
    // gets no callback here.
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    callListDirty_ = true;
    c.onDisable();
}

void Scene::endBuild() {
    // Builds nest; only the outermost end wakes anything.
    if (--building_ > 0) return;
    std::vector<Component*> pending;
    // building_ is 0 by now, so an awake() that makes objects wakes them directly. The swap keeps
    // such calls away from the list being walked.
    pending.swap(pendingWake_);
    std::stable_sort(pending.begin(), pending.end(), runsEarlier);
    for (Component* c : pending) wake(*c);
}

// Example: objects P, its child C and an unrelated X own components 1, 2 and 3, and the build adds
// N with component 4. The objects become P, C, N, X; N's component takes number 3 and X's moves to
// 4. The surrounding build holds back every awake() until this renumbering is done.
void Scene::buildInPlace(GameObject& parent, const std::function<void()>& build) {
    const std::size_t objectsBefore = objects_.size();
    const std::uint64_t firstNew = nextSequence_;
    beginBuild();
    build();
    const std::size_t made = objects_.size() - objectsBefore;
    const std::uint64_t newComponents = nextSequence_ - firstNew;

    // The new objects move to just after `parent`'s tree as it was.
    std::size_t at = objectsBefore;
    // Searches backwards for the last object of the tree. If none is found, `at` stays at the end
    // and the rotation changes nothing.
    for (std::size_t i = objectsBefore; i-- > 0;) {
        if (isUnder(*objects_[i], parent)) {
            at = i + 1;
            break;
        }
    }
    auto begin = objects_.begin();
    std::rotate(begin + std::ptrdiff_t(at), begin + std::ptrdiff_t(objectsBefore), objects_.end());

    // Their components take the turns that followed `parent`'s tree; every later component
    // moves on by as many turns, in the same order among themselves.
    std::uint64_t slot = firstNew;
    // Finds the lowest old number among the objects that now follow the new ones. With none there,
    // slot stays at firstNew and no renumbering is needed.
    for (std::size_t i = at + made; i < objects_.size(); ++i)
        for (auto& comp : objects_[i]->components_)
            if (comp->sequence_ < firstNew) slot = std::min(slot, comp->sequence_);
    if (newComponents > 0 && slot < firstNew) {
        for (Component* c : components_) {
            if (c->sequence_ >= firstNew)
                c->sequence_ = slot + (c->sequence_ - firstNew);
            else if (c->sequence_ >= slot)
                c->sequence_ += newComponents;
        }
        // The numbers changed in place, and onComponentAttached() needs a sorted list for its
        // search.
        std::stable_sort(components_.begin(), components_.end(), runsEarlier);
        callListDirty_ = true;
    }
    endBuild();
}

GameObject& Scene::instantiate(const GameObject& source, Vec2 position, float rotation,
                               GameObject* parent) {
    // Holds back awake() until the whole tree is copied, its references point to the copies and
    // the root is in place.
    beginBuild();
    std::map<const GameObject*, GameObject*> copies;
    std::function<GameObject&(const GameObject&, GameObject*)> copyTree =
        [&](const GameObject& src, GameObject* under) -> GameObject& {
        GameObject& dst = createObject(src.name, under);
        dst.tag = src.tag;
        dst.layer = src.layer;
        dst.transform_.localPosition_ = src.transform_.localPosition_;
        dst.transform_.localRotation_ = src.transform_.localRotation_;
        dst.transform_.localScale_ = src.transform_.localScale_;
        // The local values were written directly, so a world transform worked out earlier no
        // longer holds.
        dst.transform_.worldKnown_ = false;
        // Set before components are attached, so those of a hidden copy are not queued for waking.
        dst.setActive(src.activeSelf());
        copies[&src] = &dst;
        for (auto& comp : src.components()) {
            const ClassInfo* info = comp->classInfo();
            if (!info) {
                spdlog::error("instantiate: a component of \"{}\" is not registered; skipped",
                              src.name);
                continue;
            }
            auto copy = info->clone(*comp);
            copy->enabled_ = comp->enabled_;
            dst.attach(std::move(copy), info);
        }
        for (const GameObject* child : src.children()) copyTree(*child, &dst);
        return dst;
    };
    GameObject& root = copyTree(source, parent);
    // References to objects outside the copied tree keep their target.
    ObjectMapper mapper = [&](GameObject* o) -> GameObject* {
        auto it = copies.find(o);
        return it == copies.end() ? o : it->second;
    };
    // A second pass, because a field may refer to an object that was copied after its own. Each
    // copy has class info, as components without it were skipped above.
    for (auto& [src, dst] : copies) {
        for (auto& comp : dst->components())
            for (const FieldInfo& f : comp->classInfo()->fields)
                if (f.remap) f.remap(*comp, mapper);
    }
    // Replaces the root's copied position and rotation; its scale and the children's local values
    // stay as in the source.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    endBuild();
    return root;
}

void Scene::destroy(GameObject& object, double delay) {
    if (object.scene_ != this || object.removed()) return;
    // Without a positive delay the time is minus infinity, so the next runRemovals() takes it
    // whatever the clock says. A delay of 2 asked for at time 10 falls due at 12.
    double at = delay > 0 ? engine_.frameTime() + delay : -std::numeric_limits<double>::infinity();
    removals_.push_back({object.ref(), at});
}

GameObject* Scene::find(std::string_view objectName, bool includeHidden) const {
    // For "A/B/C" each root named A is asked for its child "B/C"; a hidden match does not end the
    // search unless hidden objects are wanted. A name without a slash matches at any depth.
    auto slash = objectName.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = objectName.substr(0, slash);
        for (auto& o : objects_) {
            if (o->removed() || o->parent() || o->name != head) continue;
            if (GameObject* found = o->findChild(objectName.substr(slash + 1)))
                if (includeHidden || found->activeInHierarchy()) return found;
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (!o->removed() && o->name == objectName && (includeHidden || o->activeInHierarchy()))
            return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->removed() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (auto& o : objects_)
        if (!o->removed() && o->activeInHierarchy() && o->tag == tag) found.push_back(o.get());
    return found;
}

// ---- routines ----

void Scene::addRoutine(Component& owner, Routine::Handle handle) {
    // Listed before its first step, so that a stopRoutines() call made during that step finds it.
    // From here the scene must destroy the handle.
    routines_.push_back({&owner, handle, false});
    handle.resume();
    // The routine may have started others, so look it up again.
    for (auto it = routines_.rbegin(); it != routines_.rend(); ++it) {
        if (it->handle == handle) {
            if (handle.done()) it->cancelled = true;
            break;
        }
    }
}

// Only flags the entries: the routine may be the one running now, and a coroutine must not be
// destroyed while it runs.
void Scene::stopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.cancelled = true;
}

void Scene::runRoutines() {
    double now = engine_.frameTime();
    std::uint64_t frame = engine_.frameCount();
    // Routines started during this pass lie beyond `count` and wait for the next one. Entries are
    // reached by index because a resumed routine may add others and so move the vector's storage.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].cancelled) continue;
        Routine::Handle h = routines_[i].handle;
        const RoutineWait& w = h.promise().wait;
        // A routine that awaited nextFrame() in frame 7 is due from frame 8 on, even if this pass
        // had not yet reached it in frame 7.
        bool due = w.kind == RoutineWait::Kind::None ||
                   (w.kind == RoutineWait::Kind::Seconds && now + kTimeEpsilon >= w.until) ||
                   (w.kind == RoutineWait::Kind::NextFrame && frame > w.frame);
        if (!due) continue;
        const GameObject& owner = routines_[i].owner->gameObject();
        if (owner.removed() || !owner.activeInHierarchy()) {
            routines_[i].cancelled = true;
            continue;
        }
        // Cleared before resuming, since the next co_await writes its own wait during the resume.
        h.promise().wait = {};
        h.resume();
        if (h.done()) routines_[i].cancelled = true;
    }
    // Frames are freed only after the loop, when no index is in use and none of these routines is
    // running.
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.cancelled) return false;
        r.handle.destroy();
        return true;
    });
}

// ---- callback passes ----

// Only components that are switched on and shown get callbacks; hidden level layouts and
// closed menus cost nothing per frame.
const std::vector<Component*>& Scene::callList() {
    if (callListDirty_) {
        callList_.clear();
        for (Component* c : components_)
            if (c->enabledCalled_) callList_.push_back(c);
        callListDirty_ = false;
    }
    return callList_;
}

std::vector<Component*>& Scene::passList() {
    // One buffer for every pass, so that copying allocates nothing once it has grown.
    const std::vector<Component*>& now = callList();
    // Callbacks may rebuild callList_ while the pass walks this copy. Passes must not nest, as an
    // inner one would overwrite the buffer.
    pass_.assign(now.begin(), now.end());
    return pass_;
}

void Scene::runStarts() {
    // Copied: a start may create components.
    std::vector<Component*>& list = passList();
    for (Component* c : list) {
        // An earlier start() in this pass may have hidden or switched off this component, so its
        // state is checked at its turn.
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
}

void Scene::runFixedUpdates() {
    std::vector<Component*>& list = passList();
    // A component made since the last runStarts() is skipped until its start() has run.
    for (Component* c : list)
        if (c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
}

void Scene::runUpdates() {
    std::vector<Component*>& list = passList();
    for (Component* c : list)
        if (c->started_ && c->isActiveAndEnabled()) c->update();
}

// ---- removal ----

void Scene::collectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* c : object.children_) collectTree(*c, out);
}

void Scene::removeNow(GameObject& object) {
    std::vector<GameObject*> tree;
    collectTree(object, tree);
    // Everything leaves play before anything is torn down: colliders give up their fixtures
    // before the body they hang on is destroyed.
    for (GameObject* o : tree)
        for (auto& comp : o->components_) disableComponent(*comp);
    // onDestroy() reaches every component of the tree, including those never woken.
    for (GameObject* o : tree)
        for (auto& comp : o->components_) comp->onDestroy();
    for (GameObject* o : tree) {
        o->removed_ = true;
        for (auto& comp : o->components_) {
            Component* c = comp.get();
            // Entries go at once, flagged or not, because their owner pointer is about to dangle.
            std::erase_if(routines_, [c](RoutineEntry& r) {
                if (r.owner != c) return false;
                r.handle.destroy();
                return true;
            });
        }
    }
    if (object.parent_) std::erase(object.parent_->children_, &object);
    // Pending trigger events may keep some of these objects alive a little longer; none of
    // them may point into the tree that is about to be freed.
    for (GameObject* o : tree) {
        o->parent_ = nullptr;
        o->children_.clear();
        o->transform_.worldKnown_ = false;
    }
    anyRemoved_ = true;
}

void Scene::runRemovals(double now) {
    if (!removals_.empty()) {
        // The due entries are moved out first, since an onDestroy() may call destroy() and grow
        // removals_. Such new requests wait for the next call.
        std::vector<PendingRemoval> due;
        std::erase_if(removals_, [&](const PendingRemoval& r) {
            if (r.at > now + kTimeEpsilon) return false;
            due.push_back(r);
            return true;
        });
        for (auto& r : due)
            if (GameObject* o = r.object.get()) removeNow(*o);
    }
    if (!anyRemoved_) return;
    anyRemoved_ = false;
    // Must come before the objects are dropped, because the test reads each component's object.
    // The call list holds the same pointers and is therefore rebuilt.
    std::erase_if(components_, [](Component* c) { return c->gameObject().removed(); });
    callListDirty_ = true;
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->removed(); });
}

void Scene::removeAll() {
    // An onDestroy() that leads back here must not start a second teardown.
    if (tearingDown_) return;
    tearingDown_ = true;
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    physics_->beginTeardown();
    // Copied: an onDestroy may still create objects, which go with the rest.
    const std::vector<std::shared_ptr<GameObject>> closing = objects_;
    for (auto& o : closing) {
        for (auto& comp : o->components_) {
            // Cleared without calling onDisable(): in a full teardown components get only
            // onDestroy().
            comp->enabledCalled_ = false;
            comp->onDestroy();
        }
    }
    // An onDestroy() may have started new routines.
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    // Includes objects made during the callbacks above; these are removed without an onDestroy()
    // of their own.
    for (auto& o : objects_) o->removed_ = true;
    for (auto& o : objects_) {
        o->children_.clear();
        o->parent_ = nullptr;
        o->transform_.worldKnown_ = false;
    }
    components_.clear();
    callList_.clear();
    objects_.clear();
    removals_.clear();
    pendingWake_.clear();
    tearingDown_ = false;
}

}  // namespace eb
