/*
 * Resolves mode and level texts against the shipped levels, stopping with an error at the first
 * text that does not parse or names a level not shipped. Matches pile up in a loose list, repeats
 * included, and a last pass puts them in order.
 */
#include "app/LevelPick.h"

#include <algorithm>

namespace stuntway::app {

LevelPick PickLevels(const std::vector<std::string>& modes, const std::vector<std::string>& levels,
                     const std::vector<game::LevelId>& shipped) {
    if (modes.empty() && levels.empty()) return {shipped, {}};
    std::vector<game::LevelId> wanted;
    for (const std::string& text : modes) {
        const auto mode = game::ParseModeName(text);
        if (!mode) return {{}, "--mode takes present, post or future (also Present, Retro, Futuristic, 0, 1, 2; any case) (got '" + text + "')"};
        for (game::LevelId id : shipped) {
            if (id.mode == *mode) wanted.push_back(id);
        }
    }
    for (const std::string& text : levels) {
        const auto id = game::ParseLevelId(text);
        if (!id) return {{}, "--level takes " + game::LevelIdForms() + " (got '" + text + "')"};
        if (std::find(shipped.begin(), shipped.end(), *id) == shipped.end()) {
            return {{}, "--level " + text + ": no such level is shipped (" + game::LevelFilePath(*id).string() + ")"};
        }
        wanted.push_back(*id);
    }
    LevelPick pick;
    // Walking the shipped list gives its order and drops repeats: with A, B, C shipped and C, A, C
    // wanted, the pick is A, C.
    for (game::LevelId id : shipped) {
        if (std::find(wanted.begin(), wanted.end(), id) != wanted.end()) pick.levels.push_back(id);
    }
    return pick;
}

}  // namespace stuntway::app
