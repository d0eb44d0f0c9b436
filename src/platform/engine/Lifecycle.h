#pragma once
// Drives the components' lifecycle moments: registry of live components, construction
// batches, first-frame and per-frame walks, and deferred destruction. Walks go over a snapshot
// of the registry's size: components added during a walk are first called in a later walk, and
// objects destroyed during a walk leave at the end of the frame.
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace stuntway {

class Clock;
class Component;
class RoutineScheduler;
class Scene;
class SceneObject;

class Lifecycle {
public:
    Lifecycle(const Clock& clock, RoutineScheduler& routines) : clock_(clock), routines_(routines) {}

    void Attached(Component& component);
    void ObjectActivationChanged(SceneObject& object, bool nowActive);
    void EnabledChanged(Component& component);

    /// While a batch is open, creation and activation calls wait; closing the outermost batch
    /// delivers them in the order the components were added.
    void BeginBatch();
    void EndBatch();
    bool InBatch() const { return !batchStarts_.empty(); }

    void RunFirstFrames();
    void RunFrame();
    void RunPhysicsStep();
    void RunLateFrame();

    void Destroy(SceneObject& object);
    /// Ends the objects destroyed this frame: OnDestroy, then their memory.
    void FlushDestroyed();
    /// Unloads a whole scene at once (a scene change): every object deactivated and destroyed.
    void DestroyAllIn(Scene& scene);

    const std::vector<Component*>& Registry() const { return registry_; }

    /// A registered component of one type and the component seen as that type.
    using TypeMember = std::pair<Component*, void*>;
    /// Every registered component of the type `type` names, alive or not, in registration order;
    /// `cast` gives the component as that type or nullptr when it is not one. The list is made on
    /// the first request and kept up to date as components come and go, so that asking every
    /// frame costs only the members, not the whole registry.
    const std::vector<TypeMember>& MembersOfType(std::type_index type, void* (*cast)(Component*));

private:
    struct TypeIndex {
        void* (*cast)(Component*) = nullptr;
        std::vector<TypeMember> members;
    };

    // One per-frame moment on every active component that has had its first frame, unless its
    // type has shown it leaves that moment alone (`moment` is its bit in typeMoments_).
    void RunEveryFrame(void (Component::*hook)(), std::uint8_t moment);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void MarkDead(SceneObject& object);
    void Unregister(Component& component);
    void CompactRegistry();

    const Clock& clock_;
    RoutineScheduler& routines_;
    std::vector<Component*> registry_;
    // The per-frame moments each type of component may use: whether a moment is overridden is a
    // property of the type, so one call on any component of a type tells for all of them, the
    // inactive ones included, and the walks pass them by without touching them.
    std::unordered_map<std::type_index, std::uint8_t> typeMoments_;
    // Beside each registry slot, its component's entry in typeMoments_ (entries of an unordered
    // map stay where they are).
    std::vector<std::uint8_t*> momentsOf_;
    std::unordered_map<std::type_index, TypeIndex> byType_;
    std::vector<Component*> pendingFirstFrame_;
    std::vector<Component*> pendingBatch_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<std::size_t> batchStarts_;  // where each open batch's additions begin
    int walkDepth_ = 0;
    bool registryHasHoles_ = false;
};

/// Opens a construction batch for its lifetime.
class ConstructionBatch {
public:
    ConstructionBatch();
    ~ConstructionBatch();
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;
};

}  // namespace stuntway
