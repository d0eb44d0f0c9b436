#pragma once
// The ghost of the best run: a translucent car body that drives the recorded run at the race
// clock's time. It is drawn only, with no body or collider, so it cannot touch the player's car.
// Shown while a run is raced against a ghost, unless the player switched ghosts off. It fades
// out as it comes near the player's car (at the start, after a respawn, side by side: a ghost
// inside the car would wash it out) and is not drawn in the hood view, where it would fill the
// windscreen.
#include <functional>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

class GhostCar : public Component {
public:
    /// The translucent meshes, under this object.
    Ref<SceneObject> body;
    /// Told how much of the ghost shows (0..1) whenever that changes; the look dims with it.
    std::function<void(float)> setShown;

    /// Fully shown beyond kFadeFar metres from the player's car, gone within kFadeNear.
    static constexpr float kFadeNear = 2.5f;
    static constexpr float kFadeFar = 9.0f;
    /// How much of a ghost `distance` metres from the player's car shows.
    static float ShownAt(float distance);

    void OnActivate() override;
    void OnLateFrame() override;

private:
    /// How much shows this frame, with the ghost at `at`: 0 in the hood view.
    float ShownNear(glm::vec3 at) const;

    bool enabled_ = true;
    float shown_ = -1.0f;
};

}  // namespace stuntway::game
