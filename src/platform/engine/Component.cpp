/*
 * Forwards a component's requests to the running engine: enabling and destruction go to the
 * lifecycle, routines and delayed calls to the routine scheduler. The component itself is passed
 * along as the owner, which is what lets the stop-all and cancel-all calls find its entries.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

Component::~Component() = default;

const std::string& Component::Name() const { return object_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the component is attached to an object only the flag changes, since there is no
    // activation to update yet.
    if (object_ && IsAlive()) Engine::Current().GetLifecycle().EnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive() || !enabled_ || !object_->ActiveInHierarchy()) {
        Log().warn("routine not started: the component on '{}' is inactive", object_->Name());
        return {};
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAllOf(*this); }

CallId Component::CallAfter(float seconds, std::function<void()> fn) {
    // 0 is the "none" id, so a caller can store the result without checking it.
    if (!IsAlive()) return 0;
    return Engine::Current().Routines().CallAfter(*this, seconds, std::move(fn));
}

void Component::CancelCall(CallId id) { Engine::Current().Routines().CancelCall(id); }

void Component::CancelAllCalls() { Engine::Current().Routines().CancelAllCallsOf(*this); }

bool Component::IsCallPending(CallId id) const { return Engine::Current().Routines().IsCallPending(id); }

void Component::Destroy(SceneObject& object) { Engine::Current().GetLifecycle().Destroy(object); }

}  // namespace stuntway
