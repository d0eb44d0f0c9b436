/*
 * Checks the editable track: edits go through TrackDocument, which either makes one as a single
 * undoable step and returns true, or refuses it and stays as it was. Most tests start from the
 * same five-segment sample, apply edits and compare whole levels, so a side effect on another
 * member shows up as well. Further tests cover the limits on values, the medal times that depend
 * on the road, and the bounded history. The last test leaves the document aside and sends a level
 * through the file writer and parser.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "track/LevelFileParser.h"
#include "track/LevelFileWriter.h"
#include "track/TrackDocument.h"

namespace stuntway::game {
namespace {

// A track with one of each kind the edits below touch.
TrackDocument SampleDocument() {
    // The tests address segments by index: 0 straight, 1 curve, 2 coaster, 3 straight, 4 finish.
    // Changing this order breaks the rows that rely on a segment's kind.
    LevelDefinition level = NewTrack("Sample");
    level.segments = {DefaultSegment(SegmentKind::Straight), DefaultSegment(SegmentKind::Curve),
                      DefaultSegment(SegmentKind::Coaster), DefaultSegment(SegmentKind::Straight),
                      DefaultSegment(SegmentKind::Finish)};
    return TrackDocument(level);
}

// One row of an edit table. `edit` returns whether the document accepted the edit. The table of
// refused edits leaves `changed` empty and must not call it, since calling an empty std::function
// throws.
struct EditCase {
    const char* what;
    std::function<bool(TrackDocument&)> edit;
    std::function<bool(const LevelDefinition&)> changed;  ///< true of the level after the edit only
};

TEST(TrackDocument, EveryEditKindIsUndoneAndRedoneWhole) {
    const std::vector<EditCase> cases = {
        {"insert", [](TrackDocument& d) { return d.Insert(1, SegmentKind::Brake); },
         [](const LevelDefinition& l) { return l.segments.size() == 6 && l.segments[1].kind == SegmentKind::Brake; }},
        {"insert ramp with its gap", [](TrackDocument& d) { return d.Insert(4, SegmentKind::Ramp); },
         [](const LevelDefinition& l) {
             // One insert adds two segments: 5 + 2 = 7, with the ramp at 4, its gap at 5 and the
             // finish pushed to 6. The loop below undoes once and expects both gone.
             return l.segments.size() == 7 && l.segments[4].kind == SegmentKind::Ramp &&
                    l.segments[5].kind == SegmentKind::Gap;
         }},
        {"remove", [](TrackDocument& d) { return d.Remove(2); },
         [](const LevelDefinition& l) { return l.segments.size() == 4 && l.segments[2].kind == SegmentKind::Straight; }},
        {"move", [](TrackDocument& d) { return d.Move(1, 3); },
         [](const LevelDefinition& l) { return l.segments[3].kind == SegmentKind::Curve; }},
        {"number", [](TrackDocument& d) { return d.SetNumber(1, "radius", 55.0f); },
         [](const LevelDefinition& l) { return l.segments[1].radius == 55.0f; }},
        {"turn", [](TrackDocument& d) { return d.SetTurn(1, -1); },
         [](const LevelDefinition& l) { return l.segments[1].turn == -1; }},
        {"ride", [](TrackDocument& d) { return d.SetRide(2, CoasterRide::WallRide); },
         [](const LevelDefinition& l) { return l.segments[2].ride == CoasterRide::WallRide; }},
        {"look", [](TrackDocument& d) { return d.SetLook({.time = TimeOfDay::Night, .palette = Palette::Neon}); },
         [](const LevelDefinition& l) { return l.look.time == TimeOfDay::Night && l.look.palette == Palette::Neon; }},
        {"era", [](TrackDocument& d) { return d.SetEra(GameSetting::future); },
         [](const LevelDefinition& l) { return l.era == GameSetting::future; }},
        {"name", [](TrackDocument& d) { return d.SetName("Renamed"); },
         [](const LevelDefinition& l) { return l.name == "Renamed"; }},
        {"timing", [](TrackDocument& d) { return d.SetTiming(45.0f, {.gold = 20, .silver = 25, .bronze = 30}); },
         [](const LevelDefinition& l) { return l.time == 45.0f && l.medals && l.medals->gold == 20.0f; }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        TrackDocument doc = SampleDocument();
        const LevelDefinition before = doc.Level();
        // Guards the row itself: if the sample already met the condition, the check after the edit
        // would prove nothing.
        ASSERT_FALSE(c.changed(before));
        ASSERT_TRUE(c.edit(doc));
        const LevelDefinition after = doc.Level();
        EXPECT_TRUE(c.changed(after));
        EXPECT_TRUE(doc.Undo());
        EXPECT_EQ(doc.Level(), before);
        // A single Undo must empty the history, so an edit that recorded two steps fails here even
        // if the level looks right.
        EXPECT_FALSE(doc.CanUndo());
        EXPECT_TRUE(doc.Redo());
        EXPECT_EQ(doc.Level(), after);
        EXPECT_FALSE(doc.CanRedo());
    }
}

TEST(TrackDocument, EditsThatCannotBeMadeChangeAndRecordNothing) {
    // The sample has five segments, so valid indices end at 4: removing 5 or moving to 5 is
    // refused, and so is inserting at 6. Setting a value that is already there counts as refused
    // too, which keeps empty steps out of the history.
    const std::vector<EditCase> cases = {
        {"insert past the end", [](TrackDocument& d) { return d.Insert(6, SegmentKind::Straight); }, {}},
        {"remove past the end", [](TrackDocument& d) { return d.Remove(5); }, {}},
        {"move past the end", [](TrackDocument& d) { return d.Move(0, 5); }, {}},
        {"member its kind lacks", [](TrackDocument& d) { return d.SetNumber(0, "radius", 30.0f); }, {}},
        {"number not finite", [](TrackDocument& d) { return d.SetNumber(0, "length", std::numeric_limits<float>::quiet_NaN()); }, {}},
        {"same value", [](TrackDocument& d) { return d.SetNumber(0, "length", d.Level().segments[0].length); }, {}},
        {"turn on a straight", [](TrackDocument& d) { return d.SetTurn(0, -1); }, {}},
        {"turn of 0", [](TrackDocument& d) { return d.SetTurn(1, 0); }, {}},
        {"ride on a curve", [](TrackDocument& d) { return d.SetRide(1, CoasterRide::Corkscrew); }, {}},
        {"density past 1", [](TrackDocument& d) { return d.SetLook({.density = 1.5f}); }, {}},
        {"name with a control character", [](TrackDocument& d) { return d.SetName("a\nb"); }, {}},
        {"name too long", [](TrackDocument& d) { return d.SetName(std::string(kMaxTrackTitle + 1, 'a')); }, {}},
        {"medals over the countdown", [](TrackDocument& d) { return d.SetTiming(30.0f, {20, 25, 31}); }, {}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        TrackDocument doc = SampleDocument();
        const LevelDefinition before = doc.Level();
        // Compared after the refused edit: an equal level is not enough, the revision must not
        // move either.
        const auto revision = doc.Revision();
        EXPECT_FALSE(c.edit(doc));
        EXPECT_EQ(doc.Level(), before);
        EXPECT_EQ(doc.Revision(), revision);
        EXPECT_FALSE(doc.CanUndo());
    }
}

TEST(TrackDocument, ChangedRoadDropsTheMedalTimesAndUndoBringsThemBack) {
    TrackDocument doc = SampleDocument();
    ASSERT_TRUE(doc.SetTiming(45.0f, {.gold = 20, .silver = 25, .bronze = 30}));
    ASSERT_TRUE(doc.SetLook({.time = TimeOfDay::Dusk}));
    EXPECT_TRUE(doc.Level().medals) << "a new look keeps the times: the road is the same";
    // Changes the road, so the medal times go in the same step as the new length. That is why the
    // single Undo below brings them back.
    ASSERT_TRUE(doc.SetNumber(0, "length", 80.0f));
    EXPECT_FALSE(doc.Level().medals);
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.Level().medals);
}

TEST(TrackDocument, TheCountdownRangeOfAFileHoldsAtItsEnds) {
    TrackDocument doc = SampleDocument();
    // Medal times of 5, 7 and 9 s fit under all four countdowns, even 9.9, so the refusals below
    // can come only from the range of 10 to 600 s.
    EXPECT_TRUE(doc.SetTiming(10.0f, {.gold = 5, .silver = 7, .bronze = 9}));
    EXPECT_TRUE(doc.SetTiming(600.0f, {.gold = 5, .silver = 7, .bronze = 9}));
    EXPECT_FALSE(doc.SetTiming(9.9f, {.gold = 5, .silver = 7, .bronze = 9}));
    EXPECT_FALSE(doc.SetTiming(600.5f, {.gold = 5, .silver = 7, .bronze = 9}));
}

TEST(TrackDocument, NumbersAreKeptInsideTheFileRanges) {
    TrackDocument doc = SampleDocument();
    // A finite number out of range is accepted and clamped, 10000 to 400 here and -50 to 5 below,
    // whereas SetTiming refuses a countdown out of range.
    ASSERT_TRUE(doc.SetNumber(1, "radius", 10000.0f));
    EXPECT_FLOAT_EQ(doc.Level().segments[1].radius, 400.0f);
    ASSERT_TRUE(doc.SetNumber(1, "angle", -50.0f));
    EXPECT_FLOAT_EQ(doc.Level().segments[1].angle, 5.0f);
}

TEST(TrackDocument, ANewEditDropsTheRedoneHistoryAndUndoIsBounded) {
    TrackDocument doc = SampleDocument();
    ASSERT_TRUE(doc.SetNumber(0, "length", 50.0f));
    ASSERT_TRUE(doc.Undo());
    // Made after an Undo, so the undone length of 50 can no longer be redone.
    ASSERT_TRUE(doc.SetNumber(0, "length", 70.0f));
    EXPECT_FALSE(doc.CanRedo());
    // Each length differs from the one before, because an unchanged value would be refused and
    // record nothing.
    for (std::size_t i = 0; i < TrackDocument::kUndoDepth + 20; ++i)
        ASSERT_TRUE(doc.SetNumber(0, "length", 100.0f + static_cast<float>(i)));
    std::size_t undone = 0;
    while (doc.Undo()) ++undone;
    // The history was offered kUndoDepth + 21 steps, the 70 m edit and those of the loop; the 21
    // oldest must have been dropped.
    EXPECT_EQ(undone, TrackDocument::kUndoDepth);
}

// Every kind's new segment, written and read again, is the same segment: the palette only ever
// makes segments a level file can hold, and the file says all of the track.
TEST(TrackDocument, ALevelOfEveryKindWritesAFileThatReadsBackTheSame) {
    using K = SegmentKind;
    // A quote and a backslash in the name make the writer escape them and the parser turn them
    // back.
    LevelDefinition level = NewTrack("Quote \" and \\ slash");
    level.look = {.time = TimeOfDay::Dusk, .palette = Palette::Harbour, .dressing = Dressing::Harbour, .density = 0.3f};
    level.medals = MedalTimes{.gold = 30.5f, .silver = 40.25f, .bronze = 50.0f};
    level.ai = AiRouteSpec{{90.0f, -0.6f}, {240.0f, 0.9f}};
    level.era = GameSetting::PostApocalyptic;
    level.segments.clear();
    // Indices used below count from here: 1 is the curve and 7 the coaster. The ramp is followed
    // by its gap, as Insert places them.
    for (K kind : {K::Straight, K::Curve, K::Slope, K::Ramp, K::Gap, K::Straight, K::Jump, K::Coaster, K::Glass,
                   K::Straight, K::Plastic, K::Straight, K::Brake, K::CheckPoint, K::Pickup, K::Straight,
                   K::ClosingJump, K::Finish})
        level.segments.push_back(DefaultSegment(kind));
    // Moves some members away from their defaults, so that a writer leaving them out would not go
    // unnoticed when the parser fills in defaults.
    level.segments[1].turn = -1;
    level.segments[1].rise = 0.7f;
    level.segments[7].ride = CoasterRide::Corkscrew;
    const LevelParseResult read = ParseLevelFile(WriteLevelFile(level), "all.json");
    // The message is built only when the check fails, so errors.front() relies on a failed parse
    // reporting at least one error.
    ASSERT_TRUE(read.level) << read.errors.front().Format();
    EXPECT_EQ(*read.level, level);
}

}  // namespace
}  // namespace stuntway::game
