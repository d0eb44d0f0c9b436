/*
 * Runs level text through two stages: the parser, then, only if a level came out, the layout
 * builder, whose result CheckLayout examines. Both stages get the same file name, so their errors
 * can be checked against it.
 */
#include "LevelFileTarget.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "track/LevelFileParser.h"
#include "track/TrackLayoutBuilder.h"

namespace stuntway::fuzz {
namespace {

constexpr std::string_view kFile = "fuzz.json";

void Require(bool holds) {
    if (!holds) std::abort();
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckLayout(const game::TrackLayout& layout) {
    Require(!layout.racingLine.empty());
    for (const auto& solid : layout.solids)
        Require(Finite(solid.box.center) && Finite(solid.box.halfExtents));
    for (const auto& point : layout.racingLine) {
        Require(Finite(point.position) && std::isfinite(point.targetSpeed) && point.targetSpeed >= 0.0f);
    }
    // The top of the zone must lie below the track: a centre at -20 with a half extent of 5 tops
    // out at -15, so boundsMin.y has to be above -15.
    Require(layout.dropZone.center.y + layout.dropZone.halfExtents.y < layout.boundsMin.y);
}

}  // namespace

int ReadLevelFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = game::ParseLevelFile(text, kFile);
    // Demands exactly one outcome: a level without errors, or errors without a level.
    Require(parsed.level.has_value() == parsed.errors.empty());
    for (const auto& error : parsed.errors) Require(error.file == kFile && !error.message.empty());
    if (!parsed.level) return 0;
    auto built = game::BuildTrackLayout(*parsed.level, kFile);
    // Builder errors do not end the run: the layout must hold up even when some were reported.
    for (const auto& error : built.errors) Require(error.segment >= 0 && error.file == kFile);
    CheckLayout(built.layout);
    return 0;
}

}  // namespace stuntway::fuzz
