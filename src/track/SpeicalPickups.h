#pragma once
// A pickup collected by driving through it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class ParticleSystem;
}

namespace stuntway::game {

class SpeicalPickups : public Component {
public:
    /// Played when the pickup is collected; optional. Keep it outside the pickup's own object,
    /// which switches off.
    Ref<ParticleSystem> endingParticle;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace stuntway::game
