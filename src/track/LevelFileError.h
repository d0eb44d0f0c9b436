#pragma once
// What is wrong with a level file, precise enough to fix it: the file, the segment (when one is
// at fault) and the reason.
#include <string>

namespace stuntway::game {

struct LevelFileError {
    std::string file;
    int segment = -1;         ///< index into "segments", -1 for the level as a whole
    std::string segmentKind;  ///< the kind the segment names, when it names one
    std::string message;

    /// "data/levels/present/00.json: segment 3 (curve): radius 4 is below 10".
    std::string Format() const;
};

}  // namespace stuntway::game
