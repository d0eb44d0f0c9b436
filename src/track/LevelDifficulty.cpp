/*
 * Scores a level as the sum of its hazard weights, track length, pace and traffic, and requires
 * each level to score above the one before it. Hazards come from the level definition, while
 * distance comes from the laid-out racing line, so the layout must be built first.
 */
#include "track/LevelDifficulty.h"

#include <spdlog/fmt/fmt.h>

namespace stuntway::game {
namespace {

// A bend below this radius asks the player to brake for it.
constexpr float kTightRadius = 30.0f;

// A 30 m gap weighs 1 + 30/20 = 2.5; a curve of radius 25 turning 120 degrees without a rise
// weighs 0.5 + 0.25 = 0.75.
float HazardWeight(const SegmentSpec& s) {
    switch (s.kind) {
        case SegmentKind::Gap:
            return 1.0f + s.length / 20.0f;  // longer gaps need a faster, straighter run-up
        case SegmentKind::Jump:
        case SegmentKind::ClosingJump:
            return 1.0f;
        case SegmentKind::Coaster:
            return 1.5f;
        case SegmentKind::Glass:
        case SegmentKind::Plastic:
            return 1.0f + s.drop / 10.0f;
        case SegmentKind::Brake:
            return 0.5f;
        case SegmentKind::Curve:
            return (s.radius < kTightRadius ? 0.5f : 0.0f) + (s.angle > 90.0f ? 0.25f : 0.0f) +
                   (s.rise != 0.0f ? 0.25f : 0.0f);
        case SegmentKind::Slope:
            return s.rise < -8.0f || s.rise > 8.0f ? 0.25f : 0.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

LevelDifficulty DifficultyOf(const LoadedLevel& level, float cruiseSpeed) {
    LevelDifficulty difficulty;
    for (const SegmentSpec& segment : level.definition.segments) difficulty.hazards += HazardWeight(segment);
    const auto& line = level.layout.racingLine;
    const float metres = line.empty() ? 0.0f : line.back().distance;
    difficulty.length = metres / 200.0f;
    const float time = level.definition.time;
    // 2000 m in 100 s asks for 20 m/s, so at a cruising speed of 26 the pace is 8 * 20 / 26, about
    // 6.2.
    difficulty.pace = time > 0.0f ? 8.0f * (metres / time) / cruiseSpeed : 0.0f;
    difficulty.traffic = level.definition.ai ? 0.5f : 0.0f;
    return difficulty;
}

std::optional<LevelFileError> DifficultyStepError(const LoadedLevel& before, const LoadedLevel& level) {
    const float earlier = DifficultyOf(before).Total();
    const float now = DifficultyOf(level).Total();
    // An equal score is an error too.
    if (now > earlier) return std::nullopt;
    return LevelFileError{level.file, -1, "",
                          fmt::format("difficulty {:.1f} is not above the {:.1f} of {}, the level before it", now,
                                      earlier, LevelIdText(before.id))};
}

}  // namespace stuntway::game
