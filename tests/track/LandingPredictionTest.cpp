// Where the landing marker says a car in free flight comes down, on made-up worlds whose answer
// is known in closed form: a flat road, a rail across the path, a drop with nothing below.
#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "track/LandingPrediction.h"

namespace stuntway::game {
namespace {

constexpr glm::vec3 kGravity{0.0f, -10.0f, 0.0f};

// What a world holds: a road plane at `roadHeight`, and (when set) a rail standing across the
// path at x = `railX`.
struct World {
    float roadHeight = 0.0f;
    std::optional<float> railX;

    std::optional<PathHit> Cast(glm::vec3 from, glm::vec3 to) const {
        if (railX && from.x < *railX && to.x >= *railX) {
            const float t = (*railX - from.x) / (to.x - from.x);
            return PathHit{.point = glm::mix(from, to, t), .normal = {-1.0f, 0.0f, 0.0f}, .road = false};
        }
        if (from.y > roadHeight && to.y <= roadHeight) {
            const float t = (from.y - roadHeight) / (from.y - to.y);
            return PathHit{.point = glm::mix(from, to, t), .normal = {0.0f, 1.0f, 0.0f}, .road = true};
        }
        return std::nullopt;
    }
};

struct FlightCase {
    const char* what;
    World world;
    glm::vec3 position;
    glm::vec3 velocity;
    LandingPathSettings settings;
    bool lands;
    bool onRoad;
    glm::vec3 point;
    float seconds;
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.what; }

class LandingTable : public ::testing::TestWithParam<FlightCase> {};

TEST_P(LandingTable, TheMarkerGoesWhereThePathUnderGravityFirstMeetsSomethingSolid) {
    const FlightCase& c = GetParam();
    const LandingPrediction p = PredictLanding(
        c.position, c.velocity, kGravity, [&c](glm::vec3 from, glm::vec3 to) { return c.world.Cast(from, to); },
        c.settings);
    EXPECT_EQ(p.lands, c.lands) << c.what;
    EXPECT_EQ(p.onRoad, c.onRoad) << c.what;
    // Straight pieces a twentieth of a second long stray a few centimetres from the curve.
    EXPECT_LT(glm::distance(p.point, c.point), 0.05f)
        << c.what << ": at " << p.point.x << ", " << p.point.y << ", " << p.point.z;
    EXPECT_FLOAT_EQ(p.seconds, c.seconds) << c.what;
    if (c.lands) {
        EXPECT_EQ(p.normal, c.onRoad ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(-1.0f, 0.0f, 0.0f)) << c.what;
    }
}

// Off an 18 m drop at 20 m/s under 10 m/s²: down after sqrt(3.6) s, in the 38th twentieth.
INSTANTIATE_TEST_SUITE_P(
    LandingPrediction, LandingTable,
    ::testing::Values(
        FlightCase{"a level flight onto the road below", World{}, {0, 18, 0}, {20, 0, 0}, {}, true, true,
                   {20.0f * std::sqrt(3.6f), 0, 0}, 1.9f},
        FlightCase{"a ramp's kick lands it later and further", World{}, {0, 18, 0}, {20, 10, 0}, {}, true, true,
                   {20.0f * (1.0f + std::sqrt(4.6f)), 0, 0}, 3.15f},
        FlightCase{"a rail across the way is met first and is no road", World{.railX = 30.5f}, {0, 18, 0},
                   {20, 0, 0}, {}, true, false, {30.5f, 18.0f - 5.0f * 1.525f * 1.525f, 0}, 1.55f},
        FlightCase{"a car about to touch down meets the road on the first piece", World{}, {0, 0.01f, 0}, {20, 0, 0},
                   {}, true, true, {0.8f, 0, 0}, 0.05f},
        FlightCase{"a drop deeper than the horizon: the path's end, in mid-air", World{.roadHeight = -500.0f},
                   {0, 18, 0}, {20, 0, 0}, {}, false, false, {80, -62, 0}, 4.0f},
        FlightCase{"a shorter horizon ends the search before the road", World{}, {0, 18, 0}, {20, 0, 0},
                   {.stepSeconds = 0.25f, .horizonSeconds = 1.0f}, false, false, {20, 13, 0}, 1.0f}));

TEST(LandingPrediction, ThePathIsWalkedInJoinedPiecesFromTheCarOnUntilOneHits) {
    std::vector<std::pair<glm::vec3, glm::vec3>> pieces;
    const World world;
    const glm::vec3 start{0.0f, 18.0f, 0.0f};
    PredictLanding(start, {20.0f, 0.0f, 0.0f}, kGravity, [&](glm::vec3 from, glm::vec3 to) {
        pieces.emplace_back(from, to);
        return world.Cast(from, to);
    });
    ASSERT_EQ(pieces.size(), 38u) << "1.9 s in twentieths, the last one hitting";
    EXPECT_EQ(pieces.front().first, start);
    for (std::size_t i = 1; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].first, pieces[i - 1].second) << i;
}

}  // namespace
}  // namespace stuntway::game
