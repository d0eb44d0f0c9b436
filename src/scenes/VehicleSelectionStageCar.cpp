/*
 * Writes the car's name into the caption, if one is set, on activation, then turns the car a
 * little each frame.
 */
#include "scenes/VehicleSelectionStageCar.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

void VehicleSelectionStageCar::OnActivate() {
    if (caption) caption->text = carName;
}

void VehicleSelectionStageCar::OnFrame() {
    const glm::quat turn =
        glm::angleAxis(glm::radians(kDegreesPerSecond * Time::Delta()), glm::vec3(0.0f, 1.0f, 0.0f));
    // Multiplying on the left turns the car about its parent's Y axis, so a tilted car keeps its
    // tilt; one full turn takes 15 seconds.
    Object().SetLocalRotation(turn * Object().LocalRotation());
}

}  // namespace stuntway::game
