#pragma once
// The racing line of a level, kept on the level's root object for the autopilot.
#include <vector>

#include "platform/engine/Component.h"
#include "track/TrackLayout.h"

namespace stuntway::game {

class RacingLine : public Component {
public:
    std::vector<RacingPoint> points;
};

}  // namespace stuntway::game
