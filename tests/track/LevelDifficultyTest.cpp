// The difficulty figure the level checker prints and the rule that a mode's levels rise by it.
#include <string>

#include <gtest/gtest.h>

#include "track/LevelDifficulty.h"
#include "track/LevelFileParser.h"
#include "track/TrackLayoutBuilder.h"

namespace stuntway::game {
namespace {

// An unfinished list: it ends in a comma, so each use must add at least one more segment, the
// finish last.
const std::string kBase = R"({"kind": "straight", "length": 80}, {"kind": "curve", "turn": "left", "angle": 60,
                               "radius": 50}, {"kind": "straight", "length": 40},)";

// Builds a level from text to layout through the real parser and builder, so the figures come from
// the same data as for a level file. `extra` holds further top-level members and must begin with a
// comma.
LoadedLevel Level(const std::string& segments, int time = 60, const std::string& extra = "") {
    const auto parsed = ParseLevelFile(
        R"({"time": )" + std::to_string(time) + R"(, "reward": 1)" + extra + R"(, "segments": [)" + segments + "]}",
        "d.json");
    // The message is evaluated only when the check fails, so `front()` is not reached on an empty
    // list.
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front().Format();
    // The id and file name set here come back in the messages of the step check. The layout starts
    // empty because it is built from the definition stored in this very object.
    LoadedLevel level{{GameSetting::present, 1}, "d.json", parsed.level.value_or(LevelDefinition{}), {}};
    auto built = BuildTrackLayout(level.definition, "d.json");
    EXPECT_TRUE(built.errors.empty()) << built.errors.front().Format();
    level.layout = std::move(built.layout);
    return level;
}

struct Harder {
    const char* what;
    LoadedLevel level;
};

TEST(LevelDifficulty, EachHazardAMoreDemandingCountdownAndTrafficRaiseTheFigure) {
    const LoadedLevel base = Level(kBase + R"({"kind": "finish"})");
    const Harder cases[] = {
        {"a gap", Level(kBase + R"({"kind": "ramp", "length": 10, "rise": 2}, {"kind": "gap", "length": 10},
                                   {"kind": "straight", "length": 30}, {"kind": "finish"})")},
        {"a glass floor", Level(kBase + R"({"kind": "glass", "length": 8}, {"kind": "finish"})")},
        {"a brake zone before a hairpin",
         Level(kBase + R"({"kind": "brake", "length": 20}, {"kind": "curve", "turn": "right", "angle": 120,
                          "radius": 20}, {"kind": "finish"})")},
        {"a ride", Level(kBase + R"({"kind": "coaster", "length": 60}, {"kind": "finish"})")},
        {"a shorter countdown", Level(kBase + R"({"kind": "finish"})", 40)},
        {"an AI car", Level(kBase + R"({"kind": "finish"})", 60,
                            R"(, "ai": {"start": {"along": 20}, "destination": {"along": 90}})")},
    };
    const float before = DifficultyOf(base).Total();
    // Each case is held against the same base and must be strictly above it; an equal figure
    // fails.
    for (const Harder& c : cases) EXPECT_GT(DifficultyOf(c.level).Total(), before) << c.what;
    // A longer track is harder too, however its countdown is stretched to keep the same pace.
    const LoadedLevel longer = Level(kBase + R"({"kind": "straight", "length": 200}, {"kind": "finish"})", 120);
    // The base is about 80 + 52 + 40 + 40 = 212 m in 60 s and this one 412 m in 120 s, both near
    // 3.5 m/s. With the pace so close, the length part is compared on its own.
    EXPECT_GT(DifficultyOf(longer).length, DifficultyOf(base).length);
}

TEST(LevelDifficulty, ALevelNoHarderThanTheOneBeforeItIsAnErrorOfItsFile) {
    const LoadedLevel easy = Level(kBase + R"({"kind": "finish"})");
    const LoadedLevel hard = Level(kBase + R"({"kind": "glass", "length": 8}, {"kind": "finish"})");
    // An empty result means the step is in order; the earlier level is the first argument.
    EXPECT_FALSE(DifficultyStepError(easy, hard));
    // A level set against itself has an equal figure, which is refused too: the rise has to be
    // strict.
    const auto same = DifficultyStepError(easy, easy);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->file, "d.json");
    EXPECT_NE(same->Format().find("is not above the"), std::string::npos) << same->Format();
    const auto easier = DifficultyStepError(hard, easy);
    ASSERT_TRUE(easier);
    // The message names the earlier level by mode and index, taken from the id that `Level` gives.
    EXPECT_NE(easier->Format().find("of present:1, the level before it"), std::string::npos) << easier->Format();
}

}  // namespace
}  // namespace stuntway::game
