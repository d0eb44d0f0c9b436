#pragma once
// Press feedback for a button: a press eases the button towards its pressed scale, the pointer
// leaving eases it back to its resting scale. There is no release handler: a button pressed and
// released in place stays pressed-looking until the pointer leaves it (a touch leaves every
// object when it lifts, so on a touch screen that is at once).
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace stuntway::game {

class BtnScaleEffect : public Component, public PointerHandler {
public:
    /// Length of one scale change, in seconds of scaled time.
    float dampTime = 0.8f;
    glm::vec3 primaryState{1.0f};
    glm::vec3 secondaryState{0.9f, 0.9f, 1.0f};

    void OnFirstFrame() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

private:
    // Every running change advances the one clock: a release that comes while the press is
    // still easing runs alongside it, runs last each frame, and so lands on its own target.
    Routine ScaleRoutine(glm::vec3 targetScale);

    float currentTime = 0.0f;
    Ref<RectTransform> myTransform;
};

}  // namespace stuntway::game
