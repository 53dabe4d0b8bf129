#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/Routine.h"

namespace eb {

class GameObject;
class Component;
class Scene;
class BoxCollider2D;
class Rigidbody2D;
struct ClassInfo;

bool isRemoved(const GameObject& object);
GameObject& ownerOf(const Component& component);

// A reference that reads as empty once the object it names has been removed.
// Registration slots (SaveState.instance and the like) and content references use it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : weak_(p), raw_(p.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : weak_(other.weak_), raw_(other.raw_) {}

    T* get() const {
        if (raw_ == nullptr || weak_.expired()) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (isRemoved(*raw_)) return nullptr;
        } else {
            if (isRemoved(ownerOf(*raw_))) return nullptr;
        }
        return raw_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
    }
    // The target even after removal, for the engine's bookkeeping only.
    T* rawUnchecked() const { return weak_.expired() ? nullptr : raw_; }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
};

using ObjRef = Ref<GameObject>;

// Position, rotation (degrees, counter-clockwise) and scale of an object relative to its parent.
// Facing is the sign of the horizontal scale.
class Transform {
public:
    // A 2x3 affine matrix: [a c tx; b d ty].
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    };

    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void setLocalPosition(Vec2 p);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec2 s);

    Vec2 position() const;
    float rotation() const;
    Vec2 lossyScale() const;
    void setPosition(Vec2 world);
    void setRotation(float worldDegrees);

    // Local point of this transform to world space, and back.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;

    GameObject& gameObject() const { return *owner_; }

private:
    friend class GameObject;
    friend class PhysicsWorld;
    friend class Scene;
    void setFromPhysics(Vec2 world, float worldDegrees, bool withRotation);
    // Local space to world space: the parent's matrix times this one's local one, kept until a
    // write to this transform or an ancestor's.
    const Affine& world() const;

    GameObject* owner_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    mutable Affine world_;
    mutable bool worldKnown_ = false;
};

// A node of the scene graph: a name, a tag, a layer, an active flag, a transform, children
// and components. Objects are owned by their scene (or by the template store) and are always
// handled through pointers or Refs.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    // A descendant by name, or by a path of names separated by '/'.
    GameObject* findChild(std::string_view path) const;

    Scene* scene() const { return scene_; }
    bool isTemplate() const { return scene_ == nullptr; }
    bool removed() const { return removed_; }
    ObjRef ref() { return ObjRef(shared_from_this()); }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *c;
        attach(std::move(c), classInfoFor<T>());
        return result;
    }
    void addComponent(std::shared_ptr<Component> component, const ClassInfo* info);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    Ref<T> getComponentRef() const {
        for (auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c)) return Ref<T>(t);
        return {};
    }
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* child : children_) {
            if (!includeHidden && !child->activeSelf()) continue;
            if (auto* t = child->getComponentInChildren<T>(includeHidden)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // The box colliders among the components, in the order they were added; the first rigid
    // body (or none). Physics reads these many times a step.
    const std::vector<BoxCollider2D*>& colliders() const { return colliders_; }
    Rigidbody2D* rigidbody() const { return rigidbody_; }

    // Template trees live outside scenes: the root keeps its descendants alive.
    void keepChild(std::shared_ptr<GameObject> child) { owned_.push_back(std::move(child)); }

    // Counts writes of this transform or an ancestor's; physics compares it to re-sync bodies.
    std::uint64_t transformVersion() const { return transformVersion_; }
    // Counts every transform write of every object; nothing moved while it stands still.
    static std::uint64_t transformWrites() { return transformWrites_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class TemplateStore;
    friend class PhysicsWorld;
    friend bool isRemoved(const GameObject&);

    template <class T>
    static const ClassInfo* classInfoFor();
    void attach(std::shared_ptr<Component> component, const ClassInfo* info);
    void markTransformChanged();
    void refreshActiveInHierarchy(bool parentActive);

    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<BoxCollider2D*> colliders_;
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> owned_;
    Scene* scene_ = nullptr;
    std::uint64_t transformVersion_ = 0;
    static inline std::uint64_t transformWrites_ = 0;
    int collidersInWorld_ = 0;     // this object's colliders that have a fixture
    bool movedSinceSync_ = false;  // on its scene's list of moved objects with colliders
};

inline bool isRemoved(const GameObject& object) {
    return object.removed_;
}

// Behaviour attached to an object. The engine calls the callbacks below in the order of the
// frame (see Engine); each runs only while the component is enabled and its object is shown.
class Component {
public:
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const ClassInfo* classInfo() const { return classInfo_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Shown, enabled and alive: the engine only calls active components.
    bool isActiveAndEnabled() const {
        return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->removed();
    }

    template <class T>
    T* getComponent() const {
        return owner_->getComponent<T>();
    }

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(BoxCollider2D& /*other*/) {}
    virtual void onTriggerExit(BoxCollider2D& /*other*/) {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Starts a timed routine: it runs at once up to its first wait.
    void startRoutine(Routine routine);
    // Ends every routine this component started.
    void stopAllRoutines();
    // Calls `action` after `delay` seconds, then every `interval` seconds of game time.
    void invokeRepeating(std::function<void()> action, double delay, double interval);

protected:
    Component() = default;
    // Copies carry the content fields only: engine state starts afresh.
    Component(const Component&) : enabled_(true) {}
    Component& operator=(const Component&) { return *this; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend GameObject& ownerOf(const Component&);

    GameObject* owner_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    std::uint64_t sequence_ = 0;
};

inline GameObject& ownerOf(const Component& component) {
    return *component.owner_;
}

// Type-to-class-info lookup for addComponent<T>(), filled by the component registry.
const ClassInfo* classInfoByType(const std::type_info& type);

template <class T>
const ClassInfo* GameObject::classInfoFor() {
    return classInfoByType(typeid(T));
}

}  // namespace eb
