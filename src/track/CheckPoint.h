#pragma once
// A checkpoint: the first thing through it moves the respawn point forward, once.
#include "platform/engine/Component.h"

namespace stuntway::game {

class CheckPoint : public Component {
public:
    /// Any collider counts, tagged or not: the respawn point becomes the first child (or the
    /// checkpoint itself) and the checkpoint switches itself off.
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace stuntway::game
