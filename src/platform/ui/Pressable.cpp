/*
 * Keeps the ids of the pointers over and holding a widget, and derives its state from them on
 * demand instead of storing it. Every change of input ends in ApplyState, which puts the matching
 * sprite on the image. PointerRouter supplies the pointer calls and the selection.
 */
#include "platform/ui/Pressable.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace stuntway {

namespace {
void AddOnce(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}
}  // namespace

void Pressable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyState();
}

bool Pressable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(Object());
}

PressState Pressable::State() const {
    if (!IsInteractable()) return PressState::Disabled;
    // The same pointer must hold and hover: if pointer 1 went down here and slid off while pointer
    // 2 is over the widget, it is not pressed.
    const bool heldOver = std::any_of(holding_.begin(), holding_.end(), [&](int id) {
        return std::find(hovering_.begin(), hovering_.end(), id) != hovering_.end();
    });
    if (heldOver) return PressState::Pressed;
    // Selection outranks hovering, so a widget just clicked shows its selected sprite while the
    // mouse is still over it.
    if (selected_) return PressState::Selected;
    if (!hovering_.empty()) return PressState::Highlighted;
    return PressState::Normal;
}

void Pressable::SetSelected(bool selected) {
    // Only this widget's flag changes; the router deselects the previous widget itself.
    selected_ = selected;
    ApplyState();
}

SpritePtr Pressable::SpriteFor(PressState state) const {
    switch (state) {
        case PressState::Normal:
            return nullptr;
        case PressState::Highlighted:
            return sprites.highlighted;
        case PressState::Pressed:
            return sprites.pressed;
        case PressState::Selected:
            return sprites.selected;
        case PressState::Disabled:
            return sprites.disabled;
    }
    return nullptr;
}

void Pressable::OnPointerDown(const PointerEvent& event) {
    AddOnce(holding_, event.pointerId);
    ApplyState();
}

void Pressable::OnPointerUp(const PointerEvent& event) {
    std::erase(holding_, event.pointerId);
    ApplyState();
}

void Pressable::OnPointerEnter(const PointerEvent& event) {
    AddOnce(hovering_, event.pointerId);
    ApplyState();
}

void Pressable::OnPointerExit(const PointerEvent& event) {
    std::erase(hovering_, event.pointerId);
    ApplyState();
}

void Pressable::OnDeactivate() {
    // Pointers still over it or holding it will not report back to an inactive widget.
    holding_.clear();
    // Ids left behind would make the widget look hovered or held when it is activated again.
    hovering_.clear();
    selected_ = false;
    ApplyState();
}

void Pressable::ApplyState() {
    Image* image = targetImage ? targetImage.Get() : Object().GetComponent<Image>();
    // A null sprite removes the override, so the image's own sprite shows.
    if (image) image->SetOverrideSprite(SpriteFor(State()));
}

}  // namespace stuntway
