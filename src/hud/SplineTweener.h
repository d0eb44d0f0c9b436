#pragma once
// The level's intro fly-over: on creation it switches the chase camera's lens off and flies a
// camera rig along the level's intro path; once the rig stands on the path's end it is switched
// off and the HUD shows its start buttons (showGameStartBtms).
#include <vector>

#include <glm/vec3.hpp>

#include "platform/anim/TweenHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {
class SplinePath;
}

namespace stuntway::game {

class SplineTweener : public Component {
public:
    /// The fly-over path.
    Ref<SplinePath> mySpline;
    /// The object that flies: a camera rig.
    Ref<SceneObject> myObject;
    /// Seconds of scaled time the flight takes.
    float duration = 10.0f;
    /// What the rig looks at on its way, one point per point of the path, passed at the same
    /// pace; empty: it faces the way it flies.
    std::vector<glm::vec3> lookAt;

    bool Reached() const { return reached; }

    void OnCreate() override;
    void OnFrame() override;

private:
    bool reached = false;
    TweenHandle flight_;
    TweenHandle aim_;
};

}  // namespace stuntway::game
