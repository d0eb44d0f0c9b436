#pragma once
// A jump trigger. The two events announce a scripted jump's start and the car's release; the
// player's car and the HUD listen to them.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace stuntway::game {

class TriggerJumpFx : public Component {
public:
    static inline Event<> JumpFxStart;
    static inline Event<> JumpFxStop;
};

}  // namespace stuntway::game
