/*
 * Turns a level file error into one line of text, leaving out the segment and its kind when they
 * are unset.
 */
#include "track/LevelFileError.h"

#include <spdlog/fmt/fmt.h>

namespace stuntway::game {

std::string LevelFileError::Format() const {
    if (segment < 0) return fmt::format("{}: {}", file, message);
    if (segmentKind.empty()) return fmt::format("{}: segment {}: {}", file, segment, message);
    return fmt::format("{}: segment {} ({}): {}", file, segment, segmentKind, message);
}

}  // namespace stuntway::game
