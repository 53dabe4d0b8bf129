#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace eb {

class Engine;
class PhysicsWorld;

// One loaded scene: its objects in creation order, the components the engine calls, the
// routines they started, the removals waiting for the end of the frame and its physics world.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    PhysicsWorld& physics() { return *physics_; }

    // A new, shown object (under `parent` when given).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A copy of `source` (a template or a scene object) with every component's field values;
    // references inside the copied tree point to the copies. `position` is the world position.
    GameObject& instantiate(const GameObject& source, Vec2 position, float rotation = 0.0f,
                            GameObject* parent = nullptr);
    // Removes the object and its children at the end of this frame, or once `delay` seconds
    // of game time have passed.
    void destroy(GameObject& object, double delay = 0.0);

    // The first shown object with this name (or path "A/B"), in creation order.
    GameObject* find(std::string_view name, bool includeHidden = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

    // While building, components attached to shown objects wait to be woken until endBuild().
    void beginBuild() { ++building_; }
    void endBuild();

    // Runs `build`, which makes objects under `parent`, as though they had been made together
    // with `parent` when the scene was loaded: in the object order they follow `parent` and
    // what lies under it, and their components take their turn in each callback pass where
    // components made then would have. A part of a scene can so be built on demand and still
    // play exactly as if it had been built with the rest.
    void buildInPlace(GameObject& parent, const std::function<void()>& build);

    // Routine bookkeeping (used by Component).
    void addRoutine(Component& owner, Routine::Handle handle);
    void stopRoutines(const Component& owner);

    // Frame passes, called by the engine in the order of the frame.
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runRoutines();
    void runRemovals(double now);
    // Tears the whole scene down: every component's onDestroy runs while the objects can still
    // be found, then everything is removed.
    void removeAll();
    bool tearingDown() const { return tearingDown_; }

    // Engine hooks from objects.
    void onComponentAttached(Component& component);
    // A component was switched on or off: the callback list is made again before its next use.
    void invalidateCallList() { callListDirty_ = true; }
    void onActiveChanged(GameObject& object, bool nowActive);

private:
    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        bool cancelled = false;
    };
    struct PendingRemoval {
        ObjRef object;
        double at;
    };

    // Callbacks run by execution order, then in the order the components were made.
    static bool runsEarlier(const Component* a, const Component* b);
    void wake(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    std::vector<Component*>& passList();
    const std::vector<Component*>& callList();
    void removeNow(GameObject& object);
    void collectTree(GameObject& object, std::vector<GameObject*>& out);

    Engine& engine_;
    std::string name_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // sorted by (order, creation)
    std::vector<Component*> callList_;
    std::vector<Component*> pass_;  // the call list as a pass began, reused by every pass
    bool callListDirty_ = true;
    std::vector<Component*> pendingWake_;
    std::vector<RoutineEntry> routines_;
    std::vector<PendingRemoval> removals_;
    int building_ = 0;
    std::uint64_t nextSequence_ = 1;
    bool anyRemoved_ = false;
    bool tearingDown_ = false;
};

}  // namespace eb
