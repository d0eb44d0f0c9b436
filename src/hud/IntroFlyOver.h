#pragma once
// A short camera move at the start of a level, from high in front of the player's car round
// to the chase camera, that ends by showing the start button (the HUD's showGameStartBtms).
// It stands in for the level's intro fly-over.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Camera;
class CameraLens;
}  // namespace stuntway

namespace stuntway::game {

class IntroFlyOver : public Component {
public:
    /// Seconds of game time the move takes.
    float duration = 2.5f;

    bool Finished() const { return finished_; }

    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    void Finish();

    Ref<Camera> camera_;
    Ref<CameraLens> chaseLens_;
    float elapsed_ = 0.0f;
    bool finished_ = false;
};

}  // namespace stuntway::game
