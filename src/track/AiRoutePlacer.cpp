/*
 * Finds the two racing-line points around a distance along the track, interpolates between them
 * and builds a pose from the road's direction there. Start and destination go through the same
 * steps, and the errors of both are collected. The layout gets a route only when both have a pose.
 */
#include "track/AiRoutePlacer.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <spdlog/fmt/fmt.h>

namespace stuntway::game {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Exactly one of the two is set when Place returns.
struct Placed {
    std::optional<Pose> pose;
    std::optional<LevelFileError> error;
};

Placed Place(const TrackPlace& place, const char* what, const LevelDefinition& level, std::string_view file,
             const std::vector<RacingPoint>& line) {
    Placed result;
    const float length = line.empty() ? 0.0f : line.back().distance;
    // Starts at 1 so that a point before it exists, and stops at the first point at or past the
    // place: with points at 0, 10 and 20 m, a place at 14 m gives 2.
    std::size_t i = 1;
    while (i < line.size() && line[i].distance < place.along) ++i;
    // Must come before the lookups below, since a line of one point or a place past the end leaves
    // `i` outside the line.
    if (line.size() < 2 || place.along > length) {
        result.error = LevelFileError{std::string(file), -1, "",
                                      fmt::format("\"ai\" {} lies {} m along a track of {:.0f} m", what,
                                                  place.along, length)};
        return result;
    }
    const RacingPoint& a = line[i - 1];
    const RacingPoint& b = line[i];
    if (a.airborne || b.airborne) {
        const int segment = b.segment;
        const std::string kind =
            segment >= 0 ? std::string(SegmentKindName(level.segments[static_cast<std::size_t>(segment)].kind))
                         : std::string();
        result.error = LevelFileError{std::string(file), segment, kind,
                                      fmt::format("the \"ai\" {} at {} m lies over a gap or a scripted section, "
                                                  "where no car can stand",
                                                  what, place.along)};
        return result;
    }
    const float span = b.distance - a.distance;
    // A place at 14 m between points at 10 and 20 m gives 0.4.
    const float t = span > 0.0f ? (place.along - a.distance) / span : 0.0f;
    const glm::vec3 forward = glm::normalize(b.position - a.position);
    // Right stays level because it is taken from the world's up; the car's own up is then rebuilt
    // to lean with the slope, which keeps the three axes at right angles for the rotation.
    const glm::vec3 right = glm::normalize(glm::cross(kUp, forward));
    const glm::vec3 up = glm::cross(forward, right);
    const glm::vec3 middle = a.position + (b.position - a.position) * t;
    // On a road 10 m wide the reach is 5 - 1.8 = 3.2 m, so a side of 0.5 stands 1.6 m from the
    // middle.
    const float reach = level.width / 2.0f - kAiLaneInset;
    result.pose = Pose{middle + right * (place.side * reach) + up * kAiCarPivotHeight,
                       glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)))};
    return result;
}

}  // namespace

void PlaceAiRoute(const LevelDefinition& level, std::string_view file, TrackLayout& layout,
                  std::vector<LevelFileError>& errors) {
    // Cleared first, so no earlier route survives when the level has none or a place fails.
    layout.ai.reset();
    if (!level.ai) return;
    const Placed start = Place(level.ai->start, "start", level, file, layout.racingLine);
    const Placed destination = Place(level.ai->destination, "destination", level, file, layout.racingLine);
    for (const Placed* placed : {&start, &destination}) {
        if (placed->error) errors.push_back(*placed->error);
    }
    if (start.pose && destination.pose) layout.ai = AiRoute{*start.pose, *destination.pose};
}

}  // namespace stuntway::game
