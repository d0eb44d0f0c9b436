/*
 * Multiplies each step's turn on the right, keeping the axis local; 720 degrees per second for
 * 0.25 s gives 180 degrees.
 */
#include "platform/anim/AutoRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"

namespace stuntway {

void AutoRotation::Animate(double scaledDelta, double) {
    SceneObject& object = Object();
    const float angle = glm::radians(degreesPerSecond * static_cast<float>(scaledDelta));
    object.SetLocalRotation(object.LocalRotation() * glm::angleAxis(angle, glm::normalize(axis)));
}

}  // namespace stuntway
