#pragma once
// What the rewarded offers' countdowns share (the double reward after a level, the second chance
// after a failure): the bar that drains over the offer's seconds, and the rule that the count
// holds while the offer's video plays over it.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace stuntway {
class Image;
}

namespace stuntway::game {

/// A rewarded video is on screen now.
bool OfferVideoOnScreen();

/// Drains `bar` from full to empty over `totalSeconds` of scaled time, standing still in frames
/// when `paused` says so or the offer's video is on screen. Runs until its owner stops it (an
/// empty bar stays empty).
Routine DrainOfferBar(Ref<Image> bar, float totalSeconds, std::function<bool()> paused);

}  // namespace stuntway::game
