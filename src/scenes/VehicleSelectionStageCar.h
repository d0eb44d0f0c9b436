#pragma once
// A car on the garage stage: turns slowly while shown and puts its name in the stage's caption.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Text;
}

namespace stuntway::game {

class VehicleSelectionStageCar : public Component {
public:
    static constexpr float kDegreesPerSecond = 24.0f;

    std::string carName;
    Ref<Text> caption;

    void OnActivate() override;
    void OnFrame() override;
};

}  // namespace stuntway::game
