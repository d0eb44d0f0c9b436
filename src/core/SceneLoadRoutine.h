#pragma once
// The asynchronous load behind a progress bar, shared by the loading screen and the consent
// question's own loader: the bar starts empty and moves towards the load's progress by at most
// kBarsPerSecond of its length per second of real time (a paused game's loads fill too); the
// new scene comes in once the bar has caught up with the preparation, behind a full bar, and the
// routine ends once that scene is active.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace stuntway {
class Image;
}

namespace stuntway::game {

/// How fast the bar may move: quick, yet slow enough to be seen filling.
inline constexpr float kBarsPerSecond = 2.5f;

/// The bar's next fill: `fill` moved towards `progress` by no more than kBarsPerSecond x
/// `deltaSeconds`.
float SmoothedFill(float fill, float progress, float deltaSeconds);

/// Loads `sceneName` asynchronously, filling `bar` (when set) as it goes. Ends in the frame
/// after the new scene became active, or at once for a scene that is not in the build.
Routine LoadSceneBehindBar(std::string sceneName, Ref<Image> bar);

}  // namespace stuntway::game
