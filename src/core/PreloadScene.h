#pragma once
// The progress loader of the start-up scene: reads the saved progress once per visit.
#include "platform/engine/Component.h"

namespace stuntway::game {

class PreloadScene : public Component {
public:
    void OnFirstFrame() override;
};

}  // namespace stuntway::game
