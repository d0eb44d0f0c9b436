#pragma once
// Beside a coaster trigger, hands this coaster's ride to the car that enters: the car's path
// animation gets the ride's waypoints, the car's up at each and the ride's length in time, just
// before the coaster trigger (the next component on the object) starts it. A ride under way is
// left alone.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace stuntway::game {

class CoasterRideSetter : public Component {
public:
    std::vector<glm::vec3> waypoints;
    std::vector<glm::vec3> ups;
    float duration = 6.0f;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace stuntway::game
