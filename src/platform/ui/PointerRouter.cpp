/*
 * Compares each pointer's current state with the track kept for its id and turns the difference
 * into hover, press, drag and click calls. One pointer goes through hit test, hover update, press
 * or move, and then release, and each step reads what the earlier ones left in its track. Handlers
 * are found by walking up from the hit object and are called through Deliver, which checks again
 * that they are still active. CancelAll and pointers that vanish end through the same Release and
 * UpdateHover path, with no hit object.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Pressable.h"
#include "platform/ui/UiLayout.h"

namespace stuntway {

namespace {
template <class Handler>
bool HasHandler(const SceneObject& object) {
    // Handlers are separate base classes beside Component, hence the dynamic_cast. Disabled
    // components do not count, so the search goes on to an ancestor past an object whose handlers
    // are all switched off.
    return std::any_of(object.Components().begin(), object.Components().end(), [](const auto& c) {
        return c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get());
    });
}

// The hit object itself or its nearest ancestor with a handler of that kind.
template <class Handler>
SceneObject* NearestWith(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent()) {
        if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

// Calls `call` on every active handler of `object`. Handlers are gathered first because a
// handler may add components or deactivate objects while it runs.
template <class Handler, class Call>
void Deliver(const Ref<SceneObject>& target, Call&& call) {
    SceneObject* object = target.Get();
    if (!object || !object->ActiveInHierarchy()) return;
    // The raw handler pointer is used only after its Ref and active state are tested again below,
    // since an earlier handler in the list may have removed or disabled that component.
    std::vector<std::pair<Ref<Component>, Handler*>> handlers;
    for (const auto& c : object->Components()) {
        if (auto* handler = dynamic_cast<Handler*>(c.get()))
            handlers.emplace_back(Ref<Component>(c.get()), handler);
    }
    for (auto& [component, handler] : handlers) {
        if (component && component->IsActiveAndEnabled()) call(*handler);
    }
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<SceneObject>& r) { return r.Get() == object; });
}
}  // namespace

void PointerRouter::Route(const std::vector<Pointer>& pointers, const UiLayout& layout) {
    std::vector<int> seen;
    for (const Pointer& pointer : pointers) {
        seen.push_back(pointer.id);
        auto [it, isNew] = tracks_.try_emplace(pointer.id);
        // Starting from the current position gives a new pointer a zero delta instead of a jump
        // from (0, 0).
        if (isNew) it->second.lastPosition = pointer.position;
        RouteOne(pointer, it->second, layout);
        if (pointer.releasedThisFrame) tracks_.erase(pointer.id);
    }
    // A pointer can vanish without a release (input dropped between frames): end it quietly.
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        Track track = std::move(it->second);
        const int id = it->first;
        // The track leaves the map before its handlers run, and erase supplies the next iterator
        // to go on from.
        it = tracks_.erase(it);
        PointerEvent event{id, track.lastPosition, track.pressPosition, {}};
        track.clickEligible = false;
        Release(track, nullptr, event);
        UpdateHover(track, nullptr, event);
    }
}

void PointerRouter::CancelAll() {
    // Handlers run on a local copy, so tracks_ is already empty if one of them looks at the
    // router. A moved-from map has no guaranteed content, hence the clear.
    auto tracks = std::move(tracks_);
    tracks_.clear();
    for (auto& [id, track] : tracks) {
        PointerEvent event{id, track.lastPosition, track.pressPosition, {}};
        track.clickEligible = false;
        Release(track, nullptr, event);
        UpdateHover(track, nullptr, event);
    }
}

void PointerRouter::RouteOne(const Pointer& pointer, Track& track, const UiLayout& layout) {
    const PointerEvent event{pointer.id, pointer.position, track.pressPosition,
                             pointer.position - track.lastPosition};
    SceneObject* hit = layout.HitTest(pointer.position);
    // Hover comes before press because a touch usually appears in the same frame it goes down: a
    // Pressable counts as pressed only when the same pointer is both over it and holding it.
    UpdateHover(track, hit, event);
    if (pointer.pressedThisFrame) {
        Press(track, hit, event);
    } else if (event.delta != glm::vec2(0.0f)) {
        // This also runs in the frame of a release, so a last quick movement can still begin a
        // drag and cancel the click.
        Move(track, event);
    }
    track.lastPosition = pointer.position;
    if (pointer.releasedThisFrame) {
        Release(track, hit, event);
        // A lifted touch is over nothing any more.
        UpdateHover(track, nullptr, event);
    }
}

void PointerRouter::UpdateHover(Track& track, SceneObject* hit, const PointerEvent& event) {
    std::vector<Ref<SceneObject>> now;
    for (SceneObject* o = hit; o; o = o->Parent()) {
        if (HasHandler<PointerHandler>(*o)) now.emplace_back(o);
    }
    // The new list is stored before any handler is called. Only differences are reported: going
    // from button A to its sibling B inside panel P compares {A, P} with {B, P}, so A gets an
    // exit, B an enter and P nothing.
    const auto before = std::exchange(track.hovered, now);
    for (const auto& old : before) {
        if (old && !Contains(now, old.Get())) {
            Deliver<PointerHandler>(old, [&](PointerHandler& h) { h.OnPointerExit(event); });
        }
    }
    for (const auto& entered : now) {
        if (!Contains(before, entered.Get())) {
            Deliver<PointerHandler>(entered, [&](PointerHandler& h) { h.OnPointerEnter(event); });
        }
    }
}

void PointerRouter::Press(Track& track, SceneObject* hit, const PointerEvent& event) {
    track.pressed = Ref<SceneObject>(NearestWith<PointerHandler>(hit));
    track.dragged = Ref<SceneObject>(NearestWith<DragHandler>(hit));
    track.pressPosition = event.position;
    track.isPressed = true;
    track.dragging = false;
    track.clickEligible = true;
    // Selection moves before the down event. A press that finds no handler passes null here and
    // clears the selection.
    Select(track.pressed.Get());
    // The event was built before this press was recorded, so the copy is given the new press
    // position.
    PointerEvent down = event;
    down.pressPosition = event.position;
    Deliver<PointerHandler>(track.pressed, [&](PointerHandler& h) { h.OnPointerDown(down); });
}

void PointerRouter::Move(Track& track, const PointerEvent& event) {
    if (!track.isPressed || !track.dragged) return;
    if (!track.dragging) {
        // With several drag handlers on one object, the most eager one decides.
        float threshold = std::numeric_limits<float>::infinity();
        Deliver<DragHandler>(track.dragged,
                             [&](DragHandler& h) { threshold = std::min(threshold, h.DragThreshold()); });
        // The distance must exceed the threshold: with 10, a press at (100, 100) moved to (106,
        // 108) is exactly 10 away and waits, while (106, 109) starts the drag.
        if (glm::length(event.position - track.pressPosition) <= threshold) return;
        track.dragging = true;
        track.clickEligible = false;
        Deliver<DragHandler>(track.dragged, [&](DragHandler& h) { h.OnBeginDrag(event); });
    }
    // The frame that begins a drag also delivers its first OnDrag, with that frame's delta only;
    // movement made below the threshold is not replayed.
    Deliver<DragHandler>(track.dragged, [&](DragHandler& h) { h.OnDrag(event); });
}

void PointerRouter::Release(Track& track, SceneObject* hit, const PointerEvent& event) {
    if (!track.isPressed) return;
    track.isPressed = false;
    Deliver<PointerHandler>(track.pressed, [&](PointerHandler& h) { h.OnPointerUp(event); });
    // The lift is resolved to its nearest handler object just as the press was, so pressing one
    // child of a button and lifting over another still clicks the button.
    if (track.clickEligible && track.pressed && track.pressed.Get() == NearestWith<PointerHandler>(hit)) {
        Deliver<PointerHandler>(track.pressed, [&](PointerHandler& h) { h.OnPointerClick(event); });
    }
    if (track.dragging) Deliver<DragHandler>(track.dragged, [&](DragHandler& h) { h.OnEndDrag(event); });
    track.dragging = false;
    track.pressed.Reset();
    track.dragged.Reset();
}

void PointerRouter::Select(SceneObject* pressed) {
    Pressable* next = pressed ? pressed->GetComponent<Pressable>() : nullptr;
    // Pressing a widget that is not interactable leaves nothing selected.
    if (next && !next->IsInteractable()) next = nullptr;
    Pressable* previous = selected_.Get();
    if (previous && previous != next) previous->SetSelected(false);
    selected_ = Ref<Pressable>(next);
    if (next) next->SetSelected(true);
}

}  // namespace stuntway
