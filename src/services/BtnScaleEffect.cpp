/*
 * Pointer events start routines that share one clock and move the scale a little each frame until
 * that clock passes dampTime.
 */
#include "services/BtnScaleEffect.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace stuntway::game {

void BtnScaleEffect::OnFirstFrame() {
    myTransform = Object().GetComponent<RectTransform>();
}

void BtnScaleEffect::OnPointerDown(const PointerEvent&) {
    StartRoutine(ScaleRoutine(secondaryState));
}

void BtnScaleEffect::OnPointerExit(const PointerEvent&) {
    StartRoutine(ScaleRoutine(primaryState));
}

Routine BtnScaleEffect::ScaleRoutine(glm::vec3 targetScale) {
    for (;;) {
        if (currentTime > dampTime) {
            currentTime = 0.0f;
            co_return;
        }
        currentTime += Time::Delta();
        if (myTransform) {
            SceneObject& object = myTransform->Object();
            // Blends from the current scale, not the starting one: at 0.4 of 0.8 seconds it covers
            // half of what remains. The clamp makes the last step land exactly on the target.
            const float factor = dampTime > 0.0f ? std::clamp(currentTime / dampTime, 0.0f, 1.0f) : 1.0f;
            object.SetLocalScale(glm::mix(object.LocalScale(), targetScale, factor));
        }
        co_await NextFrame();
    }
}

}  // namespace stuntway::game
