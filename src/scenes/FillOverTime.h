#pragma once
// Fills the image on its object from empty to full over a number of seconds of scaled time,
// starting whenever it becomes active: the splash's loading bar, which has no load to follow.
#include "platform/engine/Component.h"

namespace stuntway::game {

class FillOverTime : public Component {
public:
    float seconds = 5.0f;

    void OnActivate() override;
    void OnFrame() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace stuntway::game
