#pragma once
// A pressable that reports clicks. The scene builder's wiring of `onClick` is persistent; code
// that clears the listeners at run time removes only the ones added at run time.
#include "platform/engine/SceneEvent.h"
#include "platform/ui/Pressable.h"

namespace stuntway {

class Button : public Pressable {
public:
    SceneEvent<> onClick;

    /// Invokes `onClick` when interactable.
    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace stuntway
