#pragma once
// The finish: the player's car crossing it wins the level, once.
#include "platform/engine/Component.h"
#include "platform/engine/SceneEvent.h"

namespace stuntway::game {

class FinishPoint : public Component {
public:
    /// Seconds between crossing the finish and the level-complete event.
    float executionDelay = 0.0f;
    /// Listeners set by the scene, invoked at once when the player crosses.
    SceneEvent<> onLevelComplete;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace stuntway::game
