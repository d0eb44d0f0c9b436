#pragma once
// Spins its object about one of its own axes at a steady rate of scaled time while enabled: a
// car's wheels.
#include <glm/glm.hpp>

#include "platform/anim/AnimatedComponent.h"

namespace stuntway {

class AutoRotation : public AnimatedComponent {
public:
    glm::vec3 axis{1.0f, 0.0f, 0.0f};  ///< in the object's local space
    float degreesPerSecond = 720.0f;

    void Animate(double scaledDelta, double realDelta) override;
};

}  // namespace stuntway
