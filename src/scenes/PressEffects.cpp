/*
 * Walks the object tree of a scene depth first and puts a scaling effect on what carries a button.
 */
#include "scenes/PressEffects.h"

#include "platform/ui/Button.h"
#include "services/BtnScaleEffect.h"

namespace stuntway::game::ui {

namespace {

// Short enough that a quick tap still shows, long enough to read as easing.
constexpr float kDampTime = 0.25f;
constexpr float kPressedScale = 0.92f;

void AddBelow(SceneObject& object) {
    if (object.GetComponent<Button>()) AddPressEffect(object);
    for (SceneObject* child : object.Children()) AddBelow(*child);
}

}  // namespace

void AddPressEffect(SceneObject& object) {
    // Makes repeated calls harmless: the resting scale recorded the first time is kept, even if
    // the object is scaled at the moment.
    if (object.GetComponent<BtnScaleEffect>()) return;
    auto& effect = object.AddComponent<BtnScaleEffect>();
    effect.dampTime = kDampTime;
    // Both states derive from the current scale, so set that first: 1.5 shrinks to 1.38, with z
    // unchanged.
    effect.primaryState = object.LocalScale();
    effect.secondaryState = {object.LocalScale().x * kPressedScale, object.LocalScale().y * kPressedScale,
                             object.LocalScale().z};
}

void AddPressEffects(const Scene& scene) {
    for (SceneObject* root : scene.Roots()) AddBelow(*root);
}

}  // namespace stuntway::game::ui
