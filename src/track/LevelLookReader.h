#pragma once
// Reads a level file's "look": its time of day, palette, scenery dressing and how dense the
// scenery stands. Every member may be left out, and the mode's own look fills it in.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "track/LevelDefinition.h"

namespace stuntway::game {

/// The look `value` describes; each fault goes to `fail` as a message naming the member, and a
/// faulty member is left to the mode's look.
LevelLook ReadLevelLook(const nlohmann::json& value, const std::function<void(std::string)>& fail);

}  // namespace stuntway::game
