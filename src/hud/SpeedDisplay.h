#pragma once
// The HUD's speedometer: the active player car's speed in whole km/h. While a ride carries the
// car (its body held still with gravity off, a path moving it), the car controller reads nearly
// zero: the display then shows how fast the car really moves along the ride.
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Text;
}

namespace stuntway::game {

class SpeedDisplay : public Component {
public:
    Ref<Text> speedText;

    void OnFrame() override;

    /// The speed shown for `car` this frame, in km/h.
    float ShownKmh(const SceneObject& car);

private:
    glm::vec3 lastPosition_{0.0f};
    const SceneObject* lastCar_ = nullptr;
};

}  // namespace stuntway::game
