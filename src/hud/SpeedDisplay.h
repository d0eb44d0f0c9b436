#pragma once
// The HUD's speedometer: the active player car's speed in whole km/h.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Text;
}

namespace stuntway::game {

class SpeedDisplay : public Component {
public:
    Ref<Text> speedText;

    void OnFrame() override;
};

}  // namespace stuntway::game
