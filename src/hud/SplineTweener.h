#pragma once
// The level's intro fly-over: on creation it switches the chase camera's lens off and sets a
// camera rig at the start of the level's intro path; it flies the rig along the path from the
// first frame on which no full-screen advert is on screen (the interstitial shown on the way into
// the level would hide the flight), and once the rig stands on the path's end it is switched off
// and the HUD shows its start buttons (showGameStartBtms).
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
    /// The flight has begun.
    bool Flying() const { return flying_; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void StartFlight();

    bool reached = false;
    bool flying_ = false;
    TweenHandle flight_;
    TweenHandle aim_;
};

}  // namespace stuntway::game
