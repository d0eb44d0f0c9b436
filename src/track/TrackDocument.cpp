/*
 * Holds a level being edited together with its undo and redo history. Each edit checks its
 * arguments, changes a copy of the level and passes it to Commit, which alone records new history;
 * a refused edit therefore leaves the document untouched. Undo and Redo bypass Commit and move
 * whole levels between the two stacks and the current one. Every real change raises the revision,
 * steps back included. The edits check single values, not whether the resulting road can be built.
 */
#include "track/TrackDocument.h"

#include <algorithm>
#include <cmath>

#include "track/LevelFileParser.h"

namespace stuntway::game {
namespace {

// Values for the members a file must state, picked so each kind on its own lays out and drives.
float StartingValue(SegmentKind kind, std::string_view member) {
    // Member names are tested before kinds: a ramp's rise starts at 2, while its other members
    // without a fallback get 10.
    if (member == "angle") return 90.0f;
    if (member == "radius") return 40.0f;
    if (member == "rise") return kind == SegmentKind::Ramp ? 2.0f : 4.0f;
    switch (kind) {
        case SegmentKind::Straight:
            return 40.0f;
        case SegmentKind::Slope:
            return 60.0f;
        case SegmentKind::Ramp:
        case SegmentKind::Gap:
            return 10.0f;
        case SegmentKind::Jump:
        case SegmentKind::ClosingJump:
            return 20.0f;
        case SegmentKind::Coaster:
            return 60.0f;
        case SegmentKind::Glass:
        case SegmentKind::Plastic:
            return 8.0f;
        case SegmentKind::Brake:
            return 25.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

bool IsTrackTitle(std::string_view title) {
    return title.size() <= kMaxTrackTitle && std::none_of(title.begin(), title.end(), [](char c) {
               // Without the cast, bytes above 0x7f could count as negative where char is signed,
               // and accented letters would be refused as control characters. An empty title
               // passes.
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
           });
}

SegmentSpec DefaultSegment(SegmentKind kind) {
    SegmentSpec segment;
    segment.kind = kind;
    const SegmentMembers members = SegmentMembersOf(kind);
    for (const SegmentNumber& number : members.numbers) {
        // The member's own fallback wins over the starting value, and the clamp keeps either
        // within the member's limits.
        const float value = number.fallback.value_or(StartingValue(kind, number.name));
        segment.*number.member = std::clamp(value, number.min, number.max);
    }
    if (members.turn) segment.turn = 1;
    return segment;
}

LevelDefinition NewTrack(std::string name) {
    LevelDefinition level;
    level.name = std::move(name);
    level.time = 60.0f;
    level.era = GameSetting::present;
    level.segments = {DefaultSegment(SegmentKind::Straight), DefaultSegment(SegmentKind::Finish)};
    return level;
}

TrackDocument::TrackDocument(LevelDefinition level) : level_(std::move(level)) {}

bool TrackDocument::Insert(std::size_t at, SegmentKind kind) {
    // An index equal to the size appends. Room for two is asked whatever the kind, because a ramp
    // brings its gap along.
    if (at > level_.segments.size() || level_.segments.size() + 2 > kMaxSegments) return false;
    LevelDefinition changed = level_;
    auto where = changed.segments.insert(changed.segments.begin() + static_cast<std::ptrdiff_t>(at), DefaultSegment(kind));
    if (kind == SegmentKind::Ramp) changed.segments.insert(where + 1, DefaultSegment(SegmentKind::Gap));
    return Commit(std::move(changed));
}

bool TrackDocument::Remove(std::size_t at) {
    if (at >= level_.segments.size()) return false;
    LevelDefinition changed = level_;
    changed.segments.erase(changed.segments.begin() + static_cast<std::ptrdiff_t>(at));
    return Commit(std::move(changed));
}

// `to` is the segment's index in the finished list: with A, B, C, moving 0 to 2 gives B, C, A.
// Since the erase comes first, `to` needs no adjustment and at most means the end of the shortened
// list.
bool TrackDocument::Move(std::size_t from, std::size_t to) {
    if (from >= level_.segments.size() || to >= level_.segments.size()) return false;
    LevelDefinition changed = level_;
    const SegmentSpec moved = changed.segments[from];
    changed.segments.erase(changed.segments.begin() + static_cast<std::ptrdiff_t>(from));
    changed.segments.insert(changed.segments.begin() + static_cast<std::ptrdiff_t>(to), moved);
    return Commit(std::move(changed));
}

bool TrackDocument::SetNumber(std::size_t at, std::string_view member, float value) {
    // NaN has to be refused here, as clamping would let it through; finite values out of range are
    // pulled to the nearest limit instead.
    if (at >= level_.segments.size() || !std::isfinite(value)) return false;
    LevelDefinition changed = level_;
    SegmentSpec& segment = changed.segments[at];
    for (const SegmentNumber& number : SegmentMembersOf(segment.kind).numbers) {
        if (number.name != member) continue;
        segment.*number.member = std::clamp(value, number.min, number.max);
        return Commit(std::move(changed));
    }
    return false;
}

bool TrackDocument::SetTurn(std::size_t at, int turn) {
    if (at >= level_.segments.size() || (turn != -1 && turn != 1) || !SegmentMembersOf(level_.segments[at].kind).turn)
        return false;
    LevelDefinition changed = level_;
    changed.segments[at].turn = turn;
    return Commit(std::move(changed));
}

bool TrackDocument::SetRide(std::size_t at, CoasterRide ride) {
    if (at >= level_.segments.size() || !SegmentMembersOf(level_.segments[at].kind).ride) return false;
    LevelDefinition changed = level_;
    changed.segments[at].ride = ride;
    return Commit(std::move(changed));
}

bool TrackDocument::SetLook(const LevelLook& look) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (look.density && !(*look.density >= 0.0f && *look.density <= 1.0f)) return false;
    LevelDefinition changed = level_;
    changed.look = look;
    return Commit(std::move(changed));
}

bool TrackDocument::SetEra(GameSetting era) {
    LevelDefinition changed = level_;
    changed.era = era;
    return Commit(std::move(changed));
}

bool TrackDocument::SetName(std::string name) {
    if (!IsTrackTitle(name)) return false;
    LevelDefinition changed = level_;
    changed.name = std::move(name);
    return Commit(std::move(changed));
}

// Countdown and medals are set together because the medal times must fit the new limit. The
// segments stay the same, so Commit keeps these medals.
bool TrackDocument::SetTiming(float countdown, const MedalTimes& medals) {
    if (!(countdown >= 10.0f && countdown <= 600.0f) || !medals.FitLimit(countdown)) return false;
    LevelDefinition changed = level_;
    changed.time = countdown;
    changed.medals = medals;
    return Commit(std::move(changed));
}

bool TrackDocument::Undo() {
    if (undo_.empty()) return false;
    // The current level must be saved for Redo before it is overwritten. Medals dropped by the
    // undone edit return with the old copy.
    redo_.push_back(std::move(level_));
    level_ = std::move(undo_.back());
    undo_.pop_back();
    ++revision_;
    return true;
}

bool TrackDocument::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(level_));
    level_ = std::move(redo_.back());
    redo_.pop_back();
    ++revision_;
    return true;
}

// Returns false when the edit changes nothing, such as setting a number to the value it already
// has; history, redo steps and revision then stay as they were.
bool TrackDocument::Commit(LevelDefinition changed) {
    // Medal times belong to the road the autopilot drove: a changed road must be published again.
    if (changed.segments != level_.segments) changed.medals.reset();
    if (changed == level_) return false;
    // A level is a few kilobytes: a whole copy per edit undoes every kind of edit the same way.
    undo_.push_back(std::move(level_));
    // Beyond the depth limit the oldest step is lost.
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    // The undone levels branch from a state this edit has replaced, so they can no longer be
    // redone.
    redo_.clear();
    level_ = std::move(changed);
    ++revision_;
    return true;
}

}  // namespace stuntway::game
