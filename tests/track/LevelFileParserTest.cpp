/*
 * Checks that level text becomes a definition with its defaults filled in, or else a list of
 * errors that each say where the fault lies. Small fragments are spliced into a valid frame, so a
 * case differs from a good level in the one thing it is about. The parser works on text alone;
 * only the catalog test at the end touches the disk, to tell an absent level from one that cannot
 * be read.
 */
#include <string>

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"
#include "track/LevelCatalog.h"
#include "track/LevelFileParser.h"

namespace stuntway::game {
namespace {

// A level with `segments` spliced into a valid frame.
std::string Level(const std::string& segments, const std::string& extra = "") {
    // `extra` lands between the reward and the segments, so it must bring its own leading comma.
    // An empty `segments` gives an empty array, which one of the error cases uses.
    return R"({"time": 60, "reward": 100)" + extra + R"(, "segments": [)" + segments + "]}";
}

// A level must end in exactly this kind of segment, so fragments are placed in front of it with a
// trailing comma.
const std::string kFinish = R"({"kind": "finish"})";

TEST(LevelFileParser, ReadsEveryKindWithItsValuesAndDefaults) {
    // Each kind appears at least once, and several leave out optional members so that their
    // defaults show. The checks below index into this order, counting from 0.
    const std::string text = Level(
        R"({"kind": "straight", "length": 30},
           {"kind": "curve", "turn": "left", "angle": 90, "radius": 25, "bank": 5, "rise": 3},
           {"kind": "slope", "length": 40, "rise": -4},
           {"kind": "ramp", "length": 10, "rise": 2}, {"kind": "gap", "length": 8},
           {"kind": "brake", "length": 20}, {"kind": "glass", "length": 6},
           {"kind": "plastic", "length": 6, "drop": 3}, {"kind": "checkpoint"},
           {"kind": "pickup", "offset": 0.5}, {"kind": "straight", "length": 30}, {"kind": "jump", "length": 30},
           {"kind": "coaster", "length": 60, "ride": "corkscrew"}, {"kind": "closingJump", "length": 20},
           {"kind": "finish"})",
        R"(, "name": "T", "seed": 7, "width": 12, "origin": [1, 2, 3], "heading": 45)");
    auto result = ParseLevelFile(text, "t.json");
    // Stops here on any error, because the level is dereferenced on the next line.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().Format();
    const LevelDefinition& level = *result.level;
    EXPECT_EQ(level.name, "T");
    EXPECT_EQ(level.seed, 7u);
    EXPECT_FLOAT_EQ(level.width, 12.0f);
    EXPECT_EQ(level.origin, glm::vec3(1, 2, 3));
    ASSERT_EQ(level.segments.size(), 15u);
    // A left turn is stored as -1.
    EXPECT_EQ(level.segments[1].turn, -1);
    EXPECT_FLOAT_EQ(level.segments[1].bank, 5.0f);
    EXPECT_FLOAT_EQ(level.segments[1].rise, 3.0f);
    EXPECT_FLOAT_EQ(level.segments[2].rise, -4.0f);
    // From here on, many of the values are defaults the text does not give: the gap's drop of 0,
    // the brake's speed of 70, the glass floor's drop of 2.5, the jump's speed and rise, the
    // ride's duration and the finish's length. Changing a default changes each level file that
    // leaves the member out.
    EXPECT_FLOAT_EQ(level.segments[4].drop, 0.0f);
    EXPECT_FLOAT_EQ(level.segments[5].speed, 70.0f);
    EXPECT_FLOAT_EQ(level.segments[6].drop, 2.5f);
    EXPECT_EQ(level.segments[7].kind, SegmentKind::Plastic);
    EXPECT_FLOAT_EQ(level.segments[9].offset, 0.5f);
    EXPECT_FLOAT_EQ(level.segments[11].transitionSpeed, 0.5f);
    EXPECT_FLOAT_EQ(level.segments[11].rise, 8.0f);
    EXPECT_FLOAT_EQ(level.segments[12].duration, 6.0f);
    EXPECT_EQ(level.segments[12].ride, CoasterRide::Corkscrew);
    EXPECT_EQ(level.segments[13].kind, SegmentKind::ClosingJump);
    EXPECT_FLOAT_EQ(level.segments[14].length, 40.0f);
}

// `segment` is the index the error must carry, or -1 when it concerns the file as a whole.
// `fragment` need only occur somewhere in the formatted message, so the wording around it may
// change.
struct BadLevel {
    const char* what;
    std::string text;
    int segment;
    const char* fragment;
};

class LevelFileErrors : public ::testing::TestWithParam<BadLevel> {};

TEST_P(LevelFileErrors, NameTheFileTheSegmentAndTheReason) {
    const BadLevel& bad = GetParam();
    auto result = ParseLevelFile(bad.text, "data/levels/post/04.json");
    // One error is enough to withhold the level; no half-read definition comes back.
    EXPECT_FALSE(result.level);
    ASSERT_FALSE(result.errors.empty());
    bool found = false;
    // One fault may raise several errors. Each must name the file, but a single one with the right
    // segment and the right text together is enough.
    for (const auto& error : result.errors) {
        EXPECT_EQ(error.file, "data/levels/post/04.json");
        found =
            found || (error.segment == bad.segment && error.Format().find(bad.fragment) != std::string::npos);
    }
    EXPECT_TRUE(found) << "first error: " << result.errors.front().Format();
}

// A few rows depend on more than they show. "time too long" gives a second "time" after the
// frame's own, and the later one has to count. "spiral too steep" climbs 6 m over a quarter circle
// of radius 12, and 12 × π / 2 is the 19 m in its message. "jump off a glass floor" has a
// checkpoint in between, which is no road either, so the error falls on the jump at index 3.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelFileErrors,
    ::testing::Values(
        BadLevel{"not json", "{\"time\": 60,", -1, "not valid JSON"},
        BadLevel{"not an object", "[1, 2]", -1, "one JSON object"},
        BadLevel{"no time", R"({"reward": 1, "segments": [{"kind": "finish"}]})", -1, "\"time\" is missing"},
        BadLevel{"time as text", R"({"time": "60", "reward": 1, "segments": [{"kind": "finish"}]})", -1,
                 "\"time\" must be a number"},
        BadLevel{"time too long", Level(kFinish, R"(, "time": 9000)"), -1, "outside"},
        BadLevel{"reward not whole", R"({"time": 60, "reward": 1.5, "segments": [{"kind": "finish"}]})", -1,
                 "whole number"},
        BadLevel{"unknown top member", Level(kFinish, R"(, "lenght": 3)"), -1, "unknown member \"lenght\""},
        BadLevel{"bad origin", Level(kFinish, R"(, "origin": [1, 2])"), -1, "three numbers"},
        BadLevel{"no segments", R"({"time": 60, "reward": 1})", -1, "\"segments\" is missing"},
        BadLevel{"empty segments", Level(""), -1, "non-empty array"},
        BadLevel{"segment not object", Level("3, " + kFinish), 0, "must be an object"},
        BadLevel{"no kind", Level(R"({"length": 3}, )" + kFinish), 0, "\"kind\" is missing"},
        BadLevel{"unknown kind", Level(R"({"kind": "loop"}, )" + kFinish), 0, "unknown kind \"loop\""},
        BadLevel{"missing length", Level(R"({"kind": "straight"}, )" + kFinish), 0,
                 "(straight): \"length\" is missing"},
        BadLevel{"length as bool", Level(R"({"kind": "straight", "length": true}, )" + kFinish), 0,
                 "must be a number"},
        BadLevel{"length out of range", Level(R"({"kind": "straight", "length": 1e9}, )" + kFinish), 0,
                 "outside"},
        BadLevel{"typo in member", Level(R"({"kind": "straight", "lenght": 3}, )" + kFinish), 0,
                 "unknown member \"lenght\""},
        BadLevel{"curve without turn", Level(R"({"kind": "curve", "angle": 90, "radius": 30}, )" + kFinish),
                 0, "\"turn\" must be"},
        BadLevel{"curve tighter than road",
                 Level(R"({"kind": "curve", "turn": "left", "angle": 90, "radius": 8}, )" + kFinish), 0,
                 "below the road width"},
        BadLevel{"slope too steep", Level(R"({"kind": "slope", "length": 10, "rise": 10}, )" + kFinish), 0,
                 "too steep"},
        BadLevel{"spiral too steep",
                 Level(R"({"kind": "curve", "turn": "left", "angle": 90, "radius": 12, "rise": 6}, )" + kFinish), 0,
                 "rise 6 over 19 m is too steep"},
        BadLevel{"ramp without gap", Level(R"({"kind": "ramp", "length": 10, "rise": 2}, )" + kFinish), 0,
                 "followed by a gap"},
        BadLevel{"gap without ramp", Level(R"({"kind": "gap", "length": 10}, )" + kFinish), 0,
                 "follow a ramp"},
        BadLevel{"jump first", Level(R"({"kind": "jump", "length": 20}, )" + kFinish), 0, "follow a piece of road"},
        BadLevel{"jump off a glass floor",
                 Level(R"({"kind": "straight", "length": 30}, {"kind": "glass", "length": 6}, {"kind": "checkpoint"},
                          {"kind": "jump", "length": 20}, )" + kFinish),
                 3, "follow a piece of road"},
        BadLevel{"closing jump short of the finish",
                 Level(R"({"kind": "straight", "length": 30}, {"kind": "closingJump", "length": 20},
                          {"kind": "straight", "length": 10}, )" + kFinish),
                 1, "followed by the finish"},
        BadLevel{"unknown ride", Level(R"({"kind": "coaster", "length": 60, "ride": "spiral"}, )" + kFinish), 0,
                 "\"ride\" must be"},
        BadLevel{"ride on a straight", Level(R"({"kind": "straight", "length": 60, "ride": "loop"}, )" + kFinish),
                 0, "unknown member \"ride\""},
        BadLevel{"unknown time of day", Level(kFinish, R"(, "look": {"time": "noon"})"), -1,
                 "\"look\".\"time\" must be one of morning, day, dusk, night, found \"noon\""},
        BadLevel{"palette not a name", Level(kFinish, R"(, "look": {"palette": 3})"), -1,
                 "\"look\".\"palette\" must be one of meadow"},
        BadLevel{"dressing misspelt", Level(kFinish, R"(, "look": {"dressing": "skyscraper"})"), -1,
                 "\"look\".\"dressing\" must be one of"},
        BadLevel{"density above one", Level(kFinish, R"(, "look": {"density": 1.5})"), -1,
                 "\"look\".\"density\" must be a number within 0..1"},
        BadLevel{"look member unknown", Level(kFinish, R"(, "look": {"fog": 1})"), -1,
                 "unknown member \"look\".\"fog\""},
        BadLevel{"look not an object", Level(kFinish, R"(, "look": "night")"), -1, "\"look\" must be an object"},
        BadLevel{"no finish", Level(R"({"kind": "straight", "length": 10})"), -1, "no finish"},
        BadLevel{"finish not last", Level(kFinish + R"(, {"kind": "straight", "length": 10})"), 0,
                 "last segment"},
        BadLevel{"second segment wrong",
                 Level(R"({"kind": "straight", "length": 10}, {"kind": "brake", "speed": 5}, )" + kFinish), 1,
                 "(brake)"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so "not
        // json" becomes "not_json". Names must also stay unique, so two descriptions may not
        // differ in punctuation alone.
        std::string name = info.param.what;
        // The cast is needed because `isalnum` is undefined for negative values, which a plain
        // `char` can hold.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(LevelFileParser, ALookReadsEachChoiceAndLeavesWhatItOmitsToTheMode) {
    auto full = ParseLevelFile(
        Level(kFinish, R"(, "look": {"time": "dusk", "palette": "ember", "dressing": "skyscrapers", "density": 0.7})"),
        "l.json");
    ASSERT_TRUE(full.level) << full.errors.front().Format();
    const LevelLook& look = full.level->look;
    EXPECT_EQ(look.time, TimeOfDay::Dusk);
    EXPECT_EQ(look.palette, Palette::Ember);
    EXPECT_EQ(look.dressing, Dressing::Skyscrapers);
    // Density is optional; the fallback of -1 lies outside 0..1, so a value that was not read
    // fails the comparison.
    EXPECT_FLOAT_EQ(look.density.value_or(-1.0f), 0.7f);
    auto partial = ParseLevelFile(Level(kFinish, R"(, "look": {"time": "night"})"), "l.json");
    ASSERT_TRUE(partial.level);
    EXPECT_EQ(partial.level->look.time, TimeOfDay::Night);
    // Members left out stay empty instead of taking a default here, which is how later code can
    // tell "not said" from a choice and use the mode's own look.
    EXPECT_FALSE(partial.level->look.palette || partial.level->look.dressing || partial.level->look.density);
    // Both ends of 0..1 are allowed, and they are written as whole numbers, which must be accepted
    // as well as decimals.
    for (const char* edge : {"0", "1"}) {
        auto dense = ParseLevelFile(Level(kFinish, std::string(R"(, "look": {"density": )") + edge + "}"), "l.json");
        ASSERT_TRUE(dense.level) << edge;
        EXPECT_FLOAT_EQ(dense.level->look.density.value_or(-1.0f), std::stof(edge));
    }
    auto none = ParseLevelFile(Level(kFinish), "l.json");
    ASSERT_TRUE(none.level);
    EXPECT_FALSE(none.level->look.time);
    // Each time of day goes out through its name and back in through the parser, so the two lists
    // of names cannot drift apart unnoticed.
    for (TimeOfDay time : {TimeOfDay::Morning, TimeOfDay::Day, TimeOfDay::Dusk, TimeOfDay::Night}) {
        auto named = ParseLevelFile(
            Level(kFinish, R"(, "look": {"time": ")" + std::string(TimeOfDayName(time)) + R"("})"), "l.json");
        ASSERT_TRUE(named.level) << TimeOfDayName(time);
        EXPECT_EQ(named.level->look.time, time);
    }
}

// Three faults in two segments: the straight has no length, and the curve has both an angle out of
// range and a turn that is neither side. The parser must go on after a fault, within a segment as
// well as to the next one, and report in segment order.
TEST(LevelFileParser, CollectsEveryErrorNotOnlyTheFirst) {
    auto result = ParseLevelFile(
        Level(R"({"kind": "straight"}, {"kind": "curve", "angle": 900, "radius": 20, "turn": "up"}, )" +
              kFinish),
        "x.json");
    // The count is asserted first because the lines below index into the list.
    ASSERT_EQ(result.errors.size(), 3u);
    EXPECT_EQ(result.errors[0].segment, 0);
    EXPECT_EQ(result.errors[1].segment, 1);
    EXPECT_EQ(result.errors[2].segment, 1);
}

TEST(LevelFileParser, RefusesOversizedAndDeeplyNestedTexts) {
    // One byte over the limit, so the bound itself is what is tried.
    EXPECT_FALSE(ParseLevelFile(std::string(kMaxLevelFileBytes + 1, ' '), "big.json").level);
    // Brackets nested 100000 deep must come back as a refusal and not use up the call stack.
    EXPECT_FALSE(ParseLevelFile(std::string(100000, '[') + std::string(100000, ']'), "deep.json").level);
}

// An index of -1 leaves out the segment part altogether, and an empty kind leaves out just the
// brackets.
TEST(LevelFileError, FormatsWithAndWithoutASegment) {
    EXPECT_EQ((LevelFileError{"a.json", -1, "", "bad"}).Format(), "a.json: bad");
    EXPECT_EQ((LevelFileError{"a.json", 3, "curve", "bad"}).Format(), "a.json: segment 3 (curve): bad");
    EXPECT_EQ((LevelFileError{"a.json", 3, "", "bad"}).Format(), "a.json: segment 3: bad");
}

// A level not made yet is played as a stand-in track; only a file that is there but cannot be
// read or laid out keeps the level from being offered.
TEST(LevelCatalog, ALevelWithoutAFileIsMissingAndOnlyABadFileIsBroken) {
    // Starts as an empty folder, so the first level has no file and the second gets one that
    // breaks off in mid-object.
    stuntway::testing::TempDir content;
    const LevelId absent{GameSetting::present, 0};
    const LevelId bad{GameSetting::present, 1};
    // A stream does not create folders, so the file's parent must exist before it is opened.
    std::filesystem::create_directories((content.path() / LevelFilePath(bad)).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read below.
    std::ofstream(content.path() / LevelFilePath(bad)) << "{\"time\": 60";
    const LevelRead notMade = ReadLevel(absent, content.path());
    EXPECT_FALSE(notMade.Broken());
    // Not broken does not mean there is a level: callers have to check both, since a missing file
    // yields neither a level nor a fault.
    EXPECT_FALSE(notMade.level);
    EXPECT_TRUE(ReadLevel(bad, content.path()).Broken());
}

}  // namespace
}  // namespace stuntway::game
