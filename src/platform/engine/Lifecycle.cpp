#include "platform/engine/Lifecycle.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

namespace {
bool ShouldBeActive(const Component& c) {
    return c.IsAlive() && c.Enabled() && c.Object().ActiveInHierarchy();
}
}  // namespace

namespace {
constexpr std::uint8_t kOnFrame = 1;
constexpr std::uint8_t kOnPhysicsStep = 2;
constexpr std::uint8_t kOnLateFrame = 4;
}  // namespace

void Lifecycle::Attached(Component& component) {
    component.registryIndex_ = registry_.size();
    registry_.push_back(&component);
    const auto moments = typeMoments_.try_emplace(typeid(component), kOnFrame | kOnPhysicsStep | kOnLateFrame);
    momentsOf_.push_back(&moments.first->second);
    for (auto& [type, index] : byType_) {
        if (void* member = index.cast(&component)) index.members.emplace_back(&component, member);
    }
    if (ShouldBeActive(component)) {
        if (InBatch()) {
            component.pendingActivation_ = true;
            pendingBatch_.push_back(&component);
        } else {
            Activate(component);
        }
    }
}

void Lifecycle::Activate(Component& c) {
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
        if (!ShouldBeActive(c)) return;  // OnCreate switched its own object off
    }
    if (c.active_) return;
    c.active_ = true;
    c.activatedFrame_ = clock_.Frame();
    c.OnActivate();
    if (!c.firstFrameDone_ && !c.queuedFirstFrame_) {
        c.queuedFirstFrame_ = true;
        pendingFirstFrame_.push_back(&c);
    }
}

void Lifecycle::Deactivate(Component& c) {
    if (!c.active_) return;
    c.active_ = false;
    routines_.StopAllOf(c);
    c.OnDeactivate();
}

void Lifecycle::ObjectActivationChanged(SceneObject& object, bool nowActive) {
    // Parents first, in child order; a subtree whose own flag is off stays as it is.
    std::vector<SceneObject*> order{&object};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SceneObject* o = order[i];
        const bool parentActive = (o == &object) ? nowActive : o->Parent()->ActiveInHierarchy();
        const bool active = (o == &object) ? nowActive : (o->ActiveSelf() && parentActive);
        if (o != &object && o->activeInHierarchy_ == active) continue;
        o->activeInHierarchy_ = active;
        for (const auto& c : o->components_) {
            if (!c->IsAlive() || o->activeInHierarchy_ != active) continue;
            if (active && c->Enabled()) {
                if (InBatch()) {
                    if (!c->pendingActivation_) {
                        c->pendingActivation_ = true;
                        pendingBatch_.push_back(c.get());
                    }
                } else {
                    Activate(*c);
                }
            } else if (!active) {
                Deactivate(*c);
            }
        }
        for (auto* child : o->children_) order.push_back(child);
    }
}

void Lifecycle::EnabledChanged(Component& c) {
    if (!c.Object().ActiveInHierarchy()) return;
    if (c.Enabled()) {
        if (InBatch()) {
            c.pendingActivation_ = true;
            pendingBatch_.push_back(&c);
        } else {
            Activate(c);
        }
    } else {
        Deactivate(c);
    }
}

void Lifecycle::BeginBatch() { batchStarts_.push_back(pendingBatch_.size()); }

void Lifecycle::EndBatch() {
    // Each batch delivers only what was added inside it. A batch opened by an activation call
    // of an outer batch's drain (OnCreate instantiating a prefab) thus activates its own
    // objects before returning, and the outer drain then goes on where it was.
    const std::size_t start = batchStarts_.back();
    batchStarts_.pop_back();
    if (!batchStarts_.empty()) return;  // nested inside an open batch: the outer one delivers
    for (std::size_t i = start; i < pendingBatch_.size(); ++i) {
        Component* c = pendingBatch_[i];
        if (!c || !c->pendingActivation_) continue;
        c->pendingActivation_ = false;
        if (ShouldBeActive(*c)) Activate(*c);
    }
    pendingBatch_.resize(start);
}

void Lifecycle::RunFirstFrames() {
    ++walkDepth_;
    std::vector<Component*> work;
    work.swap(pendingFirstFrame_);
    std::vector<Component*> kept;
    for (Component* c : work) {
        if (!c->IsAlive() || !c->active_) {
            c->queuedFirstFrame_ = false;
            continue;
        }
        if (c->activatedFrame_ >= clock_.Frame()) {
            kept.push_back(c);
            continue;
        }
        c->queuedFirstFrame_ = false;
        c->firstFrameDone_ = true;
        c->OnFirstFrame();
    }
    kept.insert(kept.end(), pendingFirstFrame_.begin(), pendingFirstFrame_.end());
    pendingFirstFrame_ = std::move(kept);
    --walkDepth_;
}

void Lifecycle::RunFrame() {
    RunEveryFrame(&Component::OnFrame, kOnFrame);
}

void Lifecycle::RunPhysicsStep() {
    RunEveryFrame(&Component::OnPhysicsStep, kOnPhysicsStep);
}

void Lifecycle::RunLateFrame() {
    RunEveryFrame(&Component::OnLateFrame, kOnLateFrame);
}

void Lifecycle::RunEveryFrame(void (Component::*hook)(), std::uint8_t moment) {
    ++walkDepth_;
    // By index up to the starting count: components added during the walk may grow the registry,
    // and they wait for their first frame anyway. Most components use none of the per-frame
    // moments: once their type has shown it, the walk passes them by.
    const std::size_t count = registry_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if ((*momentsOf_[i] & moment) == 0) continue;
        Component* c = registry_[i];
        if (!c || !c->active_ || !c->firstFrameDone_) continue;
        c->perFrameMomentUnused_ = false;
        (c->*hook)();
        // Unless the call unloaded the component's scene, which empties its slot.
        if (registry_[i] == c && c->perFrameMomentUnused_) *momentsOf_[i] &= static_cast<std::uint8_t>(~moment);
    }
    --walkDepth_;
}

void Lifecycle::Destroy(SceneObject& object) {
    if (object.destroyQueued_ || !object.IsAlive()) return;
    std::vector<SceneObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroyQueued_ = true;
        for (auto* child : subtree[i]->children_) subtree.push_back(child);
    }
    // Deactivation at once, so that no event reaches a component that is going away.
    for (SceneObject* o : subtree) {
        for (const auto& c : o->components_) Deactivate(*c);
        o->activeInHierarchy_ = false;
    }
    for (SceneObject* o : subtree) MarkDead(*o);
    destroyQueue_.push_back(&object);
}

void Lifecycle::MarkDead(SceneObject& object) {
    for (const auto& c : object.components_) {
        c->MarkDead();
        c->pendingActivation_ = false;
        routines_.StopAllOf(*c);
        routines_.DropCallsOf(*c);
    }
    object.MarkDead();
}

void Lifecycle::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> roots;
        roots.swap(destroyQueue_);
        std::vector<SceneObject*> subtree(roots.begin(), roots.end());
        for (std::size_t i = 0; i < subtree.size(); ++i) {
            for (auto* child : subtree[i]->children_) subtree.push_back(child);
        }
        for (SceneObject* o : subtree) {
            for (const auto& c : o->components_) {
                if (c->created_ && !c->destroyed_) {
                    c->destroyed_ = true;
                    c->OnDestroy();
                }
            }
        }
        for (SceneObject* o : subtree) {
            for (const auto& c : o->components_) Unregister(*c);
        }
        // Once for all the roots, while their components are still there to be recognised.
        for (auto& [type, index] : byType_) {
            std::erase_if(index.members, [](const TypeMember& m) { return m.first->unregistered_; });
        }
        for (SceneObject* root : roots) {
            root->DetachFromParent();
            // The unique_ptrs go out of scope here: the subtree's memory is released.
            root->OwnerScene().TakeSubtree(*root);
        }
    }
    CompactRegistry();
}

void Lifecycle::Unregister(Component& component) {
    const std::size_t slot = component.registryIndex_;
    if (slot < registry_.size() && registry_[slot] == &component) {
        registry_[slot] = nullptr;
        registryHasHoles_ = true;
    }
    // Its type lists let go of it when the flush sweeps them.
    component.unregistered_ = true;
    std::erase(pendingFirstFrame_, &component);
    // A drain may be walking the batch list by index: leave a hole rather than shift it.
    std::replace(pendingBatch_.begin(), pendingBatch_.end(), &component, static_cast<Component*>(nullptr));
}

void Lifecycle::CompactRegistry() {
    if (walkDepth_ > 0 || !registryHasHoles_) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        if (!registry_[i]) continue;
        registry_[kept] = registry_[i];
        registry_[kept]->registryIndex_ = kept;
        momentsOf_[kept] = momentsOf_[i];
        ++kept;
    }
    registry_.resize(kept);
    momentsOf_.resize(kept);
    registryHasHoles_ = false;
}

const std::vector<Lifecycle::TypeMember>& Lifecycle::MembersOfType(std::type_index type,
                                                                    void* (*cast)(Component*)) {
    auto [found, added] = byType_.try_emplace(type);
    TypeIndex& index = found->second;
    if (added) {
        index.cast = cast;
        for (Component* c : registry_) {
            if (void* member = c ? cast(c) : nullptr) index.members.emplace_back(c, member);
        }
    }
    return index.members;
}

void Lifecycle::DestroyAllIn(Scene& scene) {
    for (SceneObject* root : scene.Roots()) Destroy(*root);
    FlushDestroyed();
}

ConstructionBatch::ConstructionBatch() { Engine::Current().GetLifecycle().BeginBatch(); }
ConstructionBatch::~ConstructionBatch() { Engine::Current().GetLifecycle().EndBatch(); }

}  // namespace stuntway
