#pragma once
// A component that the anim system steps once per frame, after the tweens, in the animation
// moment of the frame (after the late calls). It is stepped only while active and enabled.
#include "platform/engine/Component.h"

namespace stuntway {

class AnimatedComponent : public Component {
public:
    /// Registers with the running engine's anim system (or with the one added later).
    AnimatedComponent();

    /// One step: the frame's scaled and real deltas.
    virtual void Animate(double scaledDelta, double realDelta) = 0;
};

}  // namespace stuntway
