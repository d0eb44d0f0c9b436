#pragma once
// The catch basin under a track: a fall costs a life while one is left, and ends the run
// otherwise. Entries within 0.2 s of each other count as one fall.
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"

namespace stuntway::game {

class DropZone : public Component {
public:
    /// Colour of the zone's box in the inspector's view (an editing aid only).
    glm::vec4 boxColor{1.0f, 0.0f, 0.0f, 0.25f};
    /// Seconds between the fall and the dropped or life-over event.
    float executionDelay = 0.0f;

    void OnTriggerEnter(Collider& other) override;
    void TriggerReset() { triggerEnter = false; }

private:
    bool triggerEnter = false;
};

}  // namespace stuntway::game
