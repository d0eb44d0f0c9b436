// A level's AI car in its file: where the "ai" places stand on the laid-out road, what the
// parser and the placer refuse, and the level checker's test that the way can be driven.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/ContentFolder.h"
#include "track/AiRouteCheck.h"
#include "track/AiRoutePlacer.h"
#include "track/LevelFileParser.h"
#include "track/TrackLayoutBuilder.h"

namespace stuntway::game {
namespace {

// A level of `segments` whose "ai" member is `ai` (left out when empty).
std::string LevelText(const std::string& ai, const std::string& segments, float heading = 0.0f) {
    std::string text = R"({"time": 60, "reward": 1, "heading": )" + std::to_string(heading);
    // The text is pasted in unquoted, so "null" or "3" becomes the member's JSON value while an
    // empty string leaves the member out. That lets a test tell a missing "ai" from a null one.
    if (!ai.empty()) text += R"(, "ai": )" + ai;
    return text + R"(, "segments": [)" + segments + "]}";
}

std::vector<std::string> Problems(const std::vector<LevelFileError>& errors) {
    std::vector<std::string> out;
    for (const auto& e : errors) out.push_back(e.Format());
    return out;
}

// Keeps the results of both stages side by side, since a bad place may be refused by the parser or
// later, when the track is laid out.
struct Built {
    LevelParseResult parsed;
    TrackBuildResult built;
};

Built Build(const std::string& text) {
    Built b{ParseLevelFile(text, "t.json"), {}};
    // A text that gives no level leaves `built` as it was made, with an empty error list. An empty
    // `built.errors` therefore says nothing by itself; the callers look at `parsed.errors` as
    // well.
    if (b.parsed.level) b.built = BuildTrackLayout(*b.parsed.level, "t.json");
    return b;
}

// The straight covers 0 to 200 m and the finish adds to that, so the whole track measures 240 m,
// the length named in the message for a place at 900 m.
constexpr const char* kStraight = R"({"kind": "straight", "length": 200}, {"kind": "finish"})";

TEST(AiRoute, PlacesStandOnTheRoadAlongTheTrackAndToTheirSide) {
    // The second case turns the road by 90 degrees, so distance along it runs towards +x and the
    // road's right is -z. A side of -0.5 is half of 3.2 m to the left, which gives z = +1.6.
    const struct {
        const char* ai;
        float heading;
        glm::vec3 start;
        glm::vec3 destination;
    } cases[] = {
        // Origin (0, 30, 0), road 10 m wide: a side of 1 is 5 - 1.8 m right of the middle.
        {R"({"start": {"along": 20}, "destination": {"along": 150, "side": 1}})", 0.0f,
         {0.0f, 30.5f, 20.0f}, {3.2f, 30.5f, 150.0f}},
        {R"({"start": {"along": 40, "side": -0.5}, "destination": {"along": 60}})", 90.0f,
         {40.0f, 30.5f, 1.6f}, {60.0f, 30.5f, 0.0f}},
    };
    for (const auto& c : cases) {
        const Built b = Build(LevelText(c.ai, kStraight, c.heading));
        // Both lists are needed here: after a failed parse the build list is empty too, and the
        // layout read below would hold no route.
        ASSERT_TRUE(b.parsed.errors.empty() && b.built.errors.empty()) << c.ai;
        ASSERT_TRUE(b.built.layout.ai) << c.ai;
        const AiRoute& route = *b.built.layout.ai;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(route.start.position[axis], c.start[axis], 0.01f) << c.ai << " start axis " << axis;
            EXPECT_NEAR(route.destination.position[axis], c.destination[axis], 0.01f) << c.ai;
        }
        // The car faces along the road.
        const glm::vec3 forward = route.start.rotation * glm::vec3(0, 0, 1);
        // A rotation by the heading takes +z to (sin, 0, cos): heading 0 gives (0, 0, 1) and
        // heading 90 gives (1, 0, 0).
        EXPECT_NEAR(forward.x, std::sin(glm::radians(c.heading)), 1e-3f) << c.ai;
        EXPECT_NEAR(forward.z, std::cos(glm::radians(c.heading)), 1e-3f) << c.ai;
    }
}

TEST(AiRoute, ALevelWithoutAnAiMemberOrWithNullHasNoAiCar) {
    // The empty string writes no member at all and "null" writes an explicit one. Both must pass
    // without errors and leave the route unset in the parsed level and in the layout alike.
    for (const char* ai : {"", "null"}) {
        const Built b = Build(LevelText(ai, kStraight));
        ASSERT_TRUE(b.parsed.errors.empty() && b.built.errors.empty()) << ai;
        EXPECT_FALSE(b.parsed.level->ai) << ai;
        EXPECT_FALSE(b.built.layout.ai) << ai;
    }
}

TEST(AiRoute, BadPlacesAreErrorsOfTheLevelFile) {
    // The straight and the ramp take up 0 to 50 m and the gap 50 to 58 m, so a start at 55 m has
    // no road under it while a destination at 90 m does. Segments are counted from 0, which makes
    // the gap segment 2.
    const char* gap = R"({"kind": "straight", "length": 40}, {"kind": "ramp", "length": 10, "rise": 1.5},
                         {"kind": "gap", "length": 8}, {"kind": "straight", "length": 60}, {"kind": "finish"})";
    const struct {
        const char* ai;
        const char* segments;
        const char* problem;
    } cases[] = {
        {"3", kStraight, "\"ai\" must be an object or null"},
        {R"({"start": {"along": 10}})", kStraight, "\"ai\".\"destination\" must be an object"},
        {R"({"start": {"along": 10}, "destination": {"along": 50, "side": 2}})", kStraight,
         "\"ai\".\"destination\".\"side\" must be a number within -1..1"},
        {R"({"start": {"side": 0}, "destination": {"along": 50}})", kStraight, "\"ai\".\"start\".\"along\" is missing"},
        {R"({"start": {"along": 10, "lane": 1}, "destination": {"along": 50}})", kStraight,
         "unknown member \"ai\".\"start\".\"lane\""},
        {R"({"start": {"along": 10}, "destination": {"along": 50}, "holder": 1})", kStraight,
         "unknown member \"ai\".\"holder\""},
        {R"({"start": {"along": 10}, "destination": {"along": 900}})", kStraight,
         "\"ai\" destination lies 900 m along a track of 240 m"},
        {R"({"start": {"along": 55}, "destination": {"along": 90}})", gap, "segment 2 (gap): the \"ai\" start at 55 m lies over a gap"},
    };
    for (const auto& c : cases) {
        const Built b = Build(LevelText(c.ai, c.segments));
        std::vector<std::string> problems = Problems(b.parsed.errors);
        // The messages of both stages go into one list because a case does not say which stage
        // refuses it. Asking for exactly one entry also catches a mistake that is reported twice.
        for (const auto& p : Problems(b.built.errors)) problems.push_back(p);
        ASSERT_EQ(problems.size(), 1u) << c.ai;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // Looks at the layout only if the build reported errors: a refused place must not leave a
        // route behind. Where the parser did the refusing, the build list is empty and the check
        // holds by itself.
        EXPECT_FALSE(b.built.errors.empty() ? false : b.built.layout.ai.has_value()) << c.ai;
        // A route that could not be placed is reported once, by the placer; the checker adds nothing.
        if (b.parsed.level) {
            EXPECT_TRUE(CheckAiRoute(LoadedLevel{{}, "t.json", *b.parsed.level, b.built.layout}).empty()) << c.ai;
        }
    }
}

TEST(AiRoute, TheCheckerRefusesADestinationTheSurfaceDoesNotReach) {
    // The gap lies from 110 to 118 m. A destination at 90 m is on the same stretch as the start at
    // 20 m, while one at 180 m is on the road beyond the gap, which the AI car's surface does not
    // bridge.
    const char* gap = R"({"kind": "straight", "length": 100}, {"kind": "ramp", "length": 10, "rise": 1.5},
                         {"kind": "gap", "length": 8}, {"kind": "straight", "length": 100}, {"kind": "finish"})";
    const struct {
        const char* ai;
        bool reachable;
    } cases[] = {
        {R"({"start": {"along": 20}, "destination": {"along": 90, "side": 0.8}})", true},
        {R"({"start": {"along": 20}, "destination": {"along": 180}})", false},
        {"null", true},
    };
    for (const auto& c : cases) {
        const Built b = Build(LevelText(c.ai, gap));
        // Both places stand on road in each case, so laying out the track must succeed. Only the
        // check of the way between them may complain.
        ASSERT_TRUE(b.built.errors.empty()) << c.ai;
        const LoadedLevel level{{}, "t.json", *b.parsed.level, b.built.layout};
        const auto errors = CheckAiRoute(level);
        // A level whose "ai" is null counts as reachable, since there is no route to refuse.
        EXPECT_EQ(errors.empty(), c.reachable) << c.ai;
        if (!errors.empty()) {
            EXPECT_NE(errors[0].Format().find("t.json: the \"ai\" destination at 180 m cannot be reached"),
                      std::string::npos)
                << errors[0].Format();
        }
    }
}

TEST(AiRoute, EveryShippedLevelsAiCarCanReachItsDestination) {
    // Counts the levels that have a route. Without the minimum asked for at the end, the loop
    // would also pass if no level was found or if the routes were lost in loading.
    int withAiCar = 0;
    for (LevelId id : ShippedLevels(ContentFolder())) {
        auto level = LoadLevel(id, ContentFolder());
        ASSERT_TRUE(level) << LevelIdText(id);
        withAiCar += level->layout.ai.has_value();
        // Failures are added without stopping, so one run names all the levels whose destination
        // cannot be reached.
        for (const auto& error : CheckAiRoute(*level)) ADD_FAILURE() << error.Format();
    }
    // Most levels have one.
    EXPECT_GT(withAiCar, 20);
}

}  // namespace
}  // namespace stuntway::game
