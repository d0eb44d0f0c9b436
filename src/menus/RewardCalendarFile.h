#pragma once
// The daily calendar as shipped: data/calendar.json lists the days (title, a sprite name for the
// picture, the amount text the card shows), the hours between claims and whether the calendar
// starts again after its last day.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/GarageUiAsset.h"
#include "menus/SingleRewardTemplate.h"

namespace stuntway::game {

struct RewardCalendar {
    std::vector<SingleRewardTemplate> days;
    float rewardDuration = 12.0f;
    bool resetOnDaysEnd = false;
};

/// Reads a calendar. Every picture must name a sprite `lookup` knows and the waiting time must
/// be a positive number of hours; errors (each naming the file and the field) go to `errors`
/// and nothing is returned.
[[nodiscard]] std::optional<RewardCalendar> ParseRewardCalendar(std::string_view text, std::string_view fileName,
                                                                const SpriteLookup& lookup,
                                                                std::vector<std::string>& errors);

}  // namespace stuntway::game
