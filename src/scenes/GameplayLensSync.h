#pragma once
// Keeps the render camera of the chase rig in step with the rig's lens: the field of view the
// jump sequences and the HUD set, and the lens being switched off.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Camera;
class CameraLens;
}  // namespace stuntway

namespace stuntway::game {

class GameplayLensSync : public Component {
public:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Ref<Camera> camera_;
    Ref<CameraLens> lens_;
};

}  // namespace stuntway::game
