#pragma once
// Which levels the tools play (stuntway-levels, stuntway-bench): the values of their repeatable
// --mode and --level flags, checked against the shipped levels.
#include <string>
#include <vector>

#include "track/LevelCatalog.h"

namespace stuntway::app {

struct LevelPick {
    std::vector<game::LevelId> levels;  ///< in catalogue order, each once
    std::string error;                  ///< the one line to print when a value is bad
};

/// Every shipped level of the named modes and every named level; all of `shipped` when both
/// lists are empty. Modes and levels are read as `--level` reads them (any case, the names the
/// menus show); a named level must be shipped.
LevelPick PickLevels(const std::vector<std::string>& modes, const std::vector<std::string>& levels,
                     const std::vector<game::LevelId>& shipped);

}  // namespace stuntway::app
