#pragma once
// The ghost of the best run: a translucent car body that drives the recorded run at the race
// clock's time. It is drawn only, with no body or collider, so it cannot touch the player's car.
// Shown while a run is raced against a ghost, unless the player switched ghosts off.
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

    void OnActivate() override;
    void OnLateFrame() override;

private:
    bool enabled_ = true;
};

}  // namespace stuntway::game
