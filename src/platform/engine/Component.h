#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle overrides at fixed
// moments; see the frame order in Engine.h. Rules that the game relies on:
// - OnCreate runs when the component is added to an object active in the hierarchy (otherwise
//   at its first activation); OnActivate follows at once. Inside a construction batch (scene
//   builds, prefab instantiation) both wait until the batch closes, so fields set by the builder
//   are in place first.
// - OnFirstFrame runs once, before the first OnFrame, in the frame after activation when the
//   activation happened during a frame.
// - Deactivating the object or an ancestor calls OnDeactivate and ends every routine this
//   component started; delayed calls survive deactivation.
// - Destruction is deferred to the end of the frame; handles read as empty at once.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace stuntway {

class SceneObject;
class Collider;
struct Collision;

/// Identifies a delayed call for cancellation; 0 is "none".
using CallId = std::uint64_t;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    SceneObject& Object() const { return *object_; }
    /// The name of the owning object (a convenience for logs).
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    /// Enabling or disabling calls OnActivate / OnDeactivate when the object is active.
    void SetEnabled(bool enabled);
    /// True between OnActivate and OnDeactivate: object active in hierarchy and enabled.
    bool IsActiveAndEnabled() const { return active_; }

    /// A handle to this component as its own type.
    template <class T>
    Ref<T> Self() {
        return Ref<T>(static_cast<T*>(this));
    }

    /// Starts `routine` on this component: its body runs at once up to the first wait, and it
    /// ends when this component is deactivated or destroyed. Starting on an inactive component
    /// is misuse: it is logged and the routine is dropped.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Calls `fn` after `seconds` of scaled time, after the routines of the frame in which it
    /// falls due. Not cancelled by deactivation; dropped if the component is destroyed.
    CallId CallAfter(float seconds, std::function<void()> fn);
    void CancelCall(CallId id);
    void CancelAllCalls();
    bool IsCallPending(CallId id) const;

    /// Defers destruction of `object` (and its subtree) to the end of the frame.
    static void Destroy(SceneObject& object);

    // Lifecycle moments; override only the ones needed. A per-frame moment left alone says so
    // when first called, and the lifecycle stops calling it on this component.
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() { perFrameMomentUnused_ = true; }
    virtual void OnPhysicsStep() { perFrameMomentUnused_ = true; }
    virtual void OnLateFrame() { perFrameMomentUnused_ = true; }
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Lifecycle;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool active_ = false;
    bool firstFrameDone_ = false;
    bool destroyed_ = false;
    bool pendingActivation_ = false;
    bool queuedFirstFrame_ = false;
    bool perFrameMomentUnused_ = false;
    bool unregistered_ = false;
    std::size_t registryIndex_ = 0;  // its slot in the lifecycle's registry
    std::int64_t activatedFrame_ = 0;
};

}  // namespace stuntway
