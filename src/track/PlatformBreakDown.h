#pragma once
// The trigger of a breakable platform: the player's car arriving bursts its pieces apart.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "track/ItemType.h"

namespace stuntway {
class Rigidbody;
}

namespace stuntway::game {

class PlatformBreakDown : public Component {
public:
    float explosiveRadius = 5.0f;
    /// Strength of the burst per unit of a piece's mass.
    float explosiveForce = 5.0f;
    /// Offset of the burst's centre from the trigger, in world axes.
    glm::vec3 forcePointModifier{0.0f};
    ItemType itemType = ItemType::None;
    /// Listeners set by the scene, invoked when the player's car enters.
    SceneEvent<> triggerEnter;
    /// The loose pieces, kinematic until the burst.
    std::vector<Ref<Rigidbody>> pieces;

    /// The glass-breaking sound, for a glass platform only.
    void playBreakSound();
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace stuntway::game
