#pragma once
// Drives the components' lifecycle moments: registry of live components, construction
// batches, first-frame and per-frame walks, and deferred destruction. Walks go over a snapshot
// of the registry's size: components added during a walk are first called in a later walk, and
// objects destroyed during a walk leave at the end of the frame.
#include <cstdint>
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

private:
    // One per-frame hook on every active component that has had its first frame.
    void RunEveryFrame(void (Component::*hook)());
    void Activate(Component& component);
    void Deactivate(Component& component);
    void MarkDead(SceneObject& object);
    void Unregister(Component& component);
    void CompactRegistry();

    const Clock& clock_;
    RoutineScheduler& routines_;
    std::vector<Component*> registry_;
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
