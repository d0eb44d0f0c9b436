#pragma once
// Reads a level file's text into a LevelDefinition. Pure: no objects, no files, no logging, so
// that it can be fuzzed; the caller names the file for the messages and logs them.
#include <optional>
#include <string_view>
#include <vector>

#include "track/LevelDefinition.h"
#include "track/LevelFileError.h"

namespace stuntway::game {

/// Bigger texts are refused before parsing; a real level is a few kilobytes.
inline constexpr std::size_t kMaxLevelFileBytes = 256 * 1024;
inline constexpr std::size_t kMaxSegments = 256;

struct LevelParseResult {
    std::optional<LevelDefinition> level;  ///< set only when there are no errors
    std::vector<LevelFileError> errors;
};

/// Every problem is collected (not only the first), each naming `fileName` and the segment.
[[nodiscard]] LevelParseResult ParseLevelFile(std::string_view text, std::string_view fileName);

}  // namespace stuntway::game
