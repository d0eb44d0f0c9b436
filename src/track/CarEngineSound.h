#pragma once
// The running engine of a car: its sound source follows the car controller's revolutions
// (pitch) and throttle (volume).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class AudioSource;
class CarController;
}  // namespace stuntway

namespace stuntway::game {

class CarEngineSound : public Component {
public:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Ref<CarController> car_;
    Ref<AudioSource> source_;
};

}  // namespace stuntway::game
