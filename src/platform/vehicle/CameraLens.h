#pragma once
#include "platform/engine/Component.h"

namespace stuntway {

/// The lens of a camera object: what the render layer's camera reads each frame. Disabling
/// the component switches that camera off.
class CameraLens : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 2000.0f;
};

}  // namespace stuntway
