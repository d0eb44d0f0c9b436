#pragma once
// Fades and locks a whole panel: its alpha multiplies every visual below it, a group that is
// not interactable makes every widget below it ignore presses, and one that does not block
// raycasts lets pointers through to whatever lies underneath.
#include "platform/engine/Component.h"

namespace stuntway {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// False when an enabled group on `object` or one of its ancestors is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
};

}  // namespace stuntway
