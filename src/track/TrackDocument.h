#pragma once
// A player's track while it is edited: a level definition changed one edit at a time (insert,
// remove, move a segment, set one of its values, the track's look, era, name or timing), each
// edit undone and redone whole. Values are kept inside the ranges a level file allows, so the
// document always writes a file that reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "track/LevelDefinition.h"

namespace stuntway::game {

/// Titles a track may have: up to this many bytes, no control characters.
inline constexpr std::size_t kMaxTrackTitle = 40;
bool IsTrackTitle(std::string_view title);

/// A segment of `kind` with the values a new one starts with: the file's defaults, or middling
/// values inside the ranges where the file has none.
SegmentSpec DefaultSegment(SegmentKind kind);

/// What a new track starts as: a straight and the finish, in the present era, unpublished.
LevelDefinition NewTrack(std::string name);

class TrackDocument {
public:
    /// Edits kept for undoing; the oldest go first.
    static constexpr std::size_t kUndoDepth = 200;

    explicit TrackDocument(LevelDefinition level = NewTrack("My track"));

    const LevelDefinition& Level() const { return level_; }
    std::size_t SegmentCount() const { return level_.segments.size(); }

    // An edit of the segments drops the medal times, which were set from a run of the road as it
    // was. Each edit returns false, and changes and records nothing, when it cannot be made (an index
    // past the end, a full track) or would change nothing.

    /// Puts a new segment of `kind` before `at` (`at` == SegmentCount() appends). A ramp comes with
    /// the gap it must lead into, in the same edit.
    bool Insert(std::size_t at, SegmentKind kind);
    bool Remove(std::size_t at);
    /// Takes the segment at `from` out and puts it back at index `to`.
    bool Move(std::size_t from, std::size_t to);
    /// Sets the number `member` ("length", "radius", ...) of segment `at`, clamped into the range
    /// a file allows; false for a member its kind does not take.
    bool SetNumber(std::size_t at, std::string_view member, float value);
    /// -1 left, +1 right; curves only.
    bool SetTurn(std::size_t at, int turn);
    /// Coasters only.
    bool SetRide(std::size_t at, CoasterRide ride);
    bool SetLook(const LevelLook& look);
    bool SetEra(GameSetting era);
    /// Refused unless IsTrackTitle.
    bool SetName(std::string name);
    /// The countdown and medal times, as publishing sets them from the autopilot's run.
    bool SetTiming(float countdown, const MedalTimes& medals);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    /// Goes up with every change, undos and redos included: what views and checks compare to
    /// know whether to redo their work.
    std::uint64_t Revision() const { return revision_; }

private:
    bool Commit(LevelDefinition changed);

    LevelDefinition level_;
    std::vector<LevelDefinition> undo_;
    std::vector<LevelDefinition> redo_;
    std::uint64_t revision_ = 0;
};

}  // namespace stuntway::game
