// The top-down level map: the parts of a track land where the track has them, in their colours.
#include <cmath>

#include <gtest/gtest.h>

#include "track/LevelFileParser.h"
#include "track/LevelMap.h"
#include "track/TrackLayoutBuilder.h"

namespace stuntway::game {
namespace {

TrackLayout Layout(const std::string& segments) {
    const auto parsed = ParseLevelFile(
        R"({"time": 60, "reward": 1, "ai": {"start": {"along": 20}, "destination": {"along": 60}}, "segments": [)" +
            segments + "]}",
        "m.json");
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front().Format();
    auto built = BuildTrackLayout(parsed.level.value_or(LevelDefinition{}), "m.json");
    EXPECT_TRUE(built.errors.empty()) << built.errors.front().Format();
    return built.layout;
}

bool Near(glm::vec4 a, glm::vec4 b) {
    return glm::length(a - b) < 0.05f;
}

// How many pixels of the map show `color`.
int Count(const Bitmap& map, glm::vec4 color) {
    int count = 0;
    for (int y = 0; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width(); ++x) count += Near(map.ColorAt(x, y), color);
    }
    return count;
}

TEST(LevelMap, ATrackDrawnFromAboveShowsEachPartInItsColourNorthUp) {
    // North (+z) from the origin: a straight, a slope up, glass, a jump, a checkpoint and the finish.
    const TrackLayout layout = Layout(R"({"kind": "straight", "length": 80}, {"kind": "slope", "length": 60,
        "rise": 8}, {"kind": "straight", "length": 30}, {"kind": "glass", "length": 8},
        {"kind": "straight", "length": 30}, {"kind": "jump", "length": 20}, {"kind": "checkpoint"},
        {"kind": "straight", "length": 30}, {"kind": "finish"})");
    const Bitmap map = DrawLevelMap(layout, 512);
    ASSERT_FALSE(map.Empty());
    EXPECT_EQ(std::max(map.Width(), map.Height()), 512);
    EXPECT_GT(map.Height(), map.Width()) << "a track running north is drawn tall";
    for (const glm::vec4 color : {map_colors::kGlass, map_colors::kJump, map_colors::kCheckPoint, map_colors::kFinish,
                                  map_colors::kStart, map_colors::kAi, map_colors::kRail}) {
        EXPECT_GT(Count(map, color), 0) << color.r << " " << color.g << " " << color.b;
    }
    // The start lies at the bottom (south) on the lowest road, which the slope leaves for higher road.
    const auto brightness = [&](int from, int to) {
        float sum = 0.0f;
        int count = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < map.Width(); ++x) {
                const glm::vec4 c = map.ColorAt(x, y);
                const bool grey = std::abs(c.r - c.g) < 0.05f && std::abs(c.g - c.b) < 0.1f;
                if (!grey || Near(c, map_colors::kBackground)) continue;
                sum += c.r;
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<float>(count) : 0.0f;
    };
    const float south = brightness(map.Height() * 3 / 4, map.Height());
    const float north = brightness(0, map.Height() / 4);
    EXPECT_NEAR(south, map_colors::kRoadLow.r, 0.1f);
    EXPECT_GT(north, south + 0.3f) << "the road past the slope is drawn higher, so lighter";
    EXPECT_TRUE(Near(map.ColorAt(2, 2), map_colors::kBackground));
}

TEST(LevelMap, RidesBrakeZonesAndRampsAreMarked) {
    const TrackLayout layout = Layout(R"({"kind": "straight", "length": 40}, {"kind": "coaster", "length": 60},
        {"kind": "straight", "length": 30}, {"kind": "ramp", "length": 10, "rise": 2}, {"kind": "gap", "length": 8},
        {"kind": "straight", "length": 30}, {"kind": "brake", "length": 30}, {"kind": "finish"})");
    const Bitmap map = DrawLevelMap(layout, 400);
    EXPECT_GT(Count(map, map_colors::kRide), 0);
    EXPECT_GT(Count(map, map_colors::kRamp), 0);
    // A brake zone is laid over the road as a red wash.
    int reddish = 0;
    for (int y = 0; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width(); ++x) {
            const glm::vec4 c = map.ColorAt(x, y);
            reddish += c.r > 0.5f && c.g < 0.4f && c.b < 0.4f;
        }
    }
    EXPECT_GT(reddish, Count(map, map_colors::kRail));
}

}  // namespace
}  // namespace stuntway::game
