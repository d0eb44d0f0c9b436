#pragma once
// One day of the daily calendar as the calendar file gives it.
#include <string>

#include "platform/render/Sprite.h"

namespace stuntway::game {

struct SingleRewardTemplate {
    std::string rewardTitle;
    SpritePtr rewardImage;
    /// The amount the card shows; display only, the cash paid is computed from the day.
    std::string rewardAmount;
};

}  // namespace stuntway::game
