#pragma once
// The interface pictures of the garage in one mode's look; three exist, one per mode, read from
// data/garage/<mode>.json, where each picture names a sprite of that mode's atlas.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace stuntway::game {

struct GarageUiAsset {
    SpritePtr backNormalState;
    SpritePtr topBackground;
    SpritePtr statsBackground;
    std::array<SpritePtr, 4> statsIcons;
    SpritePtr sliderHollow;
    SpritePtr sliderfilled;
    SpritePtr nextBtnNormal;
    SpritePtr previousBtnNormal;
    SpritePtr selectBtnNormal;
    SpritePtr watchVideoNormal;
};

/// Finds a sprite of the mode's atlas by name; nullptr for an unknown name.
using SpriteLookup = std::function<SpritePtr(std::string_view)>;

/// Reads a garage skin. Every picture must name a sprite `lookup` knows; errors (each naming
/// the file and the field) go to `errors` and nothing is returned.
[[nodiscard]] std::optional<GarageUiAsset> ParseGarageUiAsset(std::string_view text,
                                                              std::string_view fileName,
                                                              const SpriteLookup& lookup,
                                                              std::vector<std::string>& errors);

}  // namespace stuntway::game
