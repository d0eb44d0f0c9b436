#pragma once
// One loose piece of a breakable platform: at the burst it stops colliding, falls through
// the track and hides two seconds later.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class BoxCollider;
}

namespace stuntway::game {

class PlatformObj : public Component {
public:
    void OnFirstFrame() override;
    /// Called by the platform at the burst.
    void TimeToDestroy();
    void HideMyself();

private:
    Ref<BoxCollider> myCollider;
};

}  // namespace stuntway::game
