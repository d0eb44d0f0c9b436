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

/// One number a segment kind takes, with the range a file may give it and, when it may be left
/// out, the value it then has.
struct SegmentNumber {
    std::string_view name;
    float SegmentSpec::*member = nullptr;
    float min = 0.0f;
    float max = 0.0f;
    std::optional<float> fallback;
};

/// The members a segment kind takes besides "kind".
struct SegmentMembers {
    std::vector<SegmentNumber> numbers;
    bool turn = false;  ///< "turn": "left" or "right"
    bool ride = false;  ///< "ride": the coaster's figure
};

SegmentMembers SegmentMembersOf(SegmentKind kind);
/// "loop", "corkscrew", "wall".
std::string_view CoasterRideName(CoasterRide ride);
/// The name "era" takes for a mode: "present", "post", "future" (the shipped levels' folders).
std::string_view EraName(GameSetting mode);

struct LevelParseResult {
    std::optional<LevelDefinition> level;  ///< set only when there are no errors
    std::vector<LevelFileError> errors;
};

/// Every problem is collected (not only the first), each naming `fileName` and the segment.
[[nodiscard]] LevelParseResult ParseLevelFile(std::string_view text, std::string_view fileName);

}  // namespace stuntway::game
