#pragma once
// Shows the on-screen driving layout of one control scheme: which parts of the driving
// controls (arrows, steering wheel, joystick, tilt hint, pedals, the two nitro buttons) are
// visible. Schemes: 0 buttons, 1 tilt, 2 steering wheel, 3 joystick.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::game {

class ControlSchemeView : public Component {
public:
    Ref<SceneObject> arrows;
    Ref<SceneObject> steeringWheel;
    Ref<SceneObject> joystick;
    Ref<SceneObject> tiltHint;
    Ref<SceneObject> gasPedal;
    Ref<SceneObject> reversePedal;
    Ref<SceneObject> brakeButton;
    Ref<SceneObject> nitro;
    Ref<SceneObject> steeringNitro;

    /// Shows the layout of `scheme`; values outside 0..3 show the buttons layout.
    void Show(int scheme);
    int Shown() const { return shown_; }

private:
    int shown_ = 0;
};

}  // namespace stuntway::game
