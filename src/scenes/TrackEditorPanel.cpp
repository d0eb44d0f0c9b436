/*
 * Turns button presses and shortcut keys into edits of the session's track document, and writes
 * the resulting state back into the panel's texts. The two directions meet in the session: an edit
 * changes the document, the selection or the status, and OnFrame compares these three with what it
 * last showed and repaints when one differs. Press handlers therefore leave the labels alone. List
 * rows and value rows are known by position, so the handlers and the repaint must work out the
 * list window and the member order through the same helpers.
 */
#include "scenes/TrackEditorPanel.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/TrackEditorSession.h"
#include "track/LevelFileParser.h"

namespace stuntway::game {
namespace {

constexpr glm::vec4 kProblemInk{1.0f, 0.45f, 0.4f, 1.0f};
constexpr glm::vec4 kFineInk{0.55f, 0.95f, 0.6f, 1.0f};
constexpr glm::vec4 kPlainInk{1.0f, 1.0f, 1.0f, 1.0f};

// Rounds to two decimals first, so float noise stays out of the text, and {:g} drops trailing
// zeros: 7.128 gives 7.13 and 40.0 gives 40.
std::string Number(float value) {
    return fmt::format("{:g}", std::round(value * 100.0f) / 100.0f);
}

Text* LabelOf(Button& button) {
    SceneObject* label = button.Object().FindChild("Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

// What the value rows of a segment show: its numbers, then its turn or ride.
std::vector<std::string> RowMembers(const SegmentSpec& segment) {
    // The order made here ties a row index to a member: Refresh labels the rows by it and
    // StepValue looks the pressed row up in it, so both must keep using this function.
    const SegmentMembers members = SegmentMembersOf(segment.kind);
    std::vector<std::string> rows;
    for (const SegmentNumber& number : members.numbers) rows.emplace_back(number.name);
    if (members.turn) rows.emplace_back("turn");
    if (members.ride) rows.emplace_back("ride");
    return rows;
}

// A member that is neither the turn, the ride nor one of the kind's numbers comes back as its bare
// name.
std::string RowText(const SegmentSpec& segment, const std::string& member) {
    if (member == "turn") return fmt::format("turn  {}", segment.turn < 0 ? "left" : "right");
    if (member == "ride") return fmt::format("ride  {}", CoasterRideName(segment.ride));
    for (const SegmentNumber& number : SegmentMembersOf(segment.kind).numbers) {
        if (number.name == member) return fmt::format("{}  {}", member, Number(segment.*number.member));
    }
    return member;
}

// Adding kRides before the remainder keeps a step down from going negative: ride 0 with direction
// -1 gives (0 - 1 + 3) % 3 = 2. The ride values must run from 0 without gaps, and kRides must
// match their number.
CoasterRide NextRide(CoasterRide ride, int direction) {
    constexpr int kRides = 3;
    return static_cast<CoasterRide>((static_cast<int>(ride) + direction + kRides) % kRides);
}

}  // namespace

std::string SegmentSummary(const SegmentSpec& s) {
    const std::string kind(SegmentKindName(s.kind));
    switch (s.kind) {
        // The rise is added unless it is exactly zero, so a flat curve keeps the short form.
        case SegmentKind::Curve:
            return fmt::format("{} {} {}° r{}{}", kind, s.turn < 0 ? "left" : "right", Number(s.angle), Number(s.radius),
                               s.rise != 0.0f ? " rise " + Number(s.rise) : "");
        case SegmentKind::Slope:
        case SegmentKind::Ramp:
            return fmt::format("{} {} m rise {}", kind, Number(s.length), Number(s.rise));
        case SegmentKind::Coaster:
            return fmt::format("{} {} {} m", kind, CoasterRideName(s.ride), Number(s.length));
        case SegmentKind::Brake:
            return fmt::format("{} {} m {} km/h", kind, Number(s.length), Number(s.speed));
        case SegmentKind::CheckPoint:
            return kind;
        case SegmentKind::Pickup:
            return fmt::format("{} at {}", kind, Number(s.offset));
        // The remaining kinds are described by length alone; a new kind whose length says little
        // needs its own case.
        default:
            return fmt::format("{} {} m", kind, Number(s.length));
    }
}

// Rise and drop go by 2 on a coaster and 0.5 elsewhere. A member not named here, such as a length,
// goes by 1 on the four short kinds and by 5 on the rest. StepValue divides by the result, so it
// must not be zero.
float EditorStep(SegmentKind kind, std::string_view member) {
    if (member == "angle") return 15.0f;
    if (member == "radius" || member == "speed") return 5.0f;
    if (member == "bank") return 2.0f;
    if (member == "rise" || member == "drop") return kind == SegmentKind::Coaster ? 2.0f : 0.5f;
    if (member == "offset") return 0.25f;
    if (member == "transitionSpeed") return 0.05f;
    if (member == "duration") return 1.0f;
    const bool shortKind = kind == SegmentKind::Ramp || kind == SegmentKind::Gap || kind == SegmentKind::Glass ||
                           kind == SegmentKind::Plastic;
    return shortKind ? 1.0f : 5.0f;
}

// Keeps the selection near the middle of the window and the window inside the track. With 20
// segments and 10 selected, the list starts at 10 - 4 = 6; with 18 selected, 14 is cut to 20 - 8 =
// 12, so the last row shows the last segment.
std::size_t TrackEditorPanel::FirstListed(const TrackEditorSession& session) const {
    const std::size_t count = session.Document().SegmentCount();
    if (count <= kEditorListRows) return 0;
    // The comparison guards an unsigned subtraction: with 2 selected, 2 - 4 would wrap to a huge
    // index instead of stopping at 0.
    const std::size_t centred = session.selected > kEditorListRows / 2 ? session.selected - kEditorListRows / 2 : 0;
    return std::min(centred, count - kEditorListRows);
}

// Derives the window from the current count and selection, as Refresh does, so the row maps to the
// segment on its label. Picking can move the window, after which the same row may stand for
// another segment.
void TrackEditorPanel::PickListRow(std::size_t row) {
    TrackEditorSession& session = TrackEditorSession::Of(Engine::Current());
    const std::size_t index = FirstListed(session) + row;
    if (index < session.Document().SegmentCount()) session.selected = index;
}

void TrackEditorPanel::StepValue(std::size_t row, int direction) {
    TrackEditorSession& session = TrackEditorSession::Of(Engine::Current());
    TrackDocument& document = session.Document();
    // OnFrame brings the selection back into range once a frame, so a press may come before that,
    // and an empty track has no segment to step.
    if (session.selected >= document.SegmentCount()) return;
    const SegmentSpec& segment = document.Level().segments[session.selected];
    const std::vector<std::string> members = RowMembers(segment);
    if (row >= members.size()) return;
    const std::string& member = members[row];
    if (member == "turn") {
        // With two turns to choose from, both buttons flip the sign and the direction is ignored.
        document.SetTurn(session.selected, -segment.turn);
    } else if (member == "ride") {
        document.SetRide(session.selected, NextRide(segment.ride, direction));
    } else {
        for (const SegmentNumber& number : SegmentMembersOf(segment.kind).numbers) {
            if (number.name != member) continue;
            // With a step of 5, a length of 12 goes to 15 on "+" (2.4 + 1 rounds to 3) and to 5 on
            // "-" (2.4 - 1 rounds to 1).
            const float step = EditorStep(segment.kind, member);
            // Values land on whole steps, so a value read from a file joins the grid at the first press.
            const float value = std::round(segment.*number.member / step + static_cast<float>(direction)) * step;
            document.SetNumber(session.selected, member, value);
        }
    }
}

void TrackEditorPanel::InsertSegment(SegmentKind kind) {
    TrackEditorSession& session = TrackEditorSession::Of(Engine::Current());
    TrackDocument& document = session.Document();
    const std::size_t count = document.SegmentCount();
    // After the selected segment (after its gap, for a ramp), but never past the finish.
    std::size_t at = std::min(session.selected + 1, count);
    // With a ramp selected at 3 and its gap at 4, the place moves from 4 to 5, so the new segment
    // does not part the two. Inside this test the place is selected + 1, so at - 1 is a valid
    // index.
    if (at < count && document.Level().segments[at].kind == SegmentKind::Gap &&
        document.Level().segments[at - 1].kind == SegmentKind::Ramp)
        ++at;
    // With the finish selected at the end, the place steps back to the finish's own index, which
    // puts the new segment before it. An empty track keeps place 0.
    if (at == count && count > 0 && document.Level().segments.back().kind == SegmentKind::Finish) at = count - 1;
    if (document.Insert(at, kind)) {
        // The new segment becomes the selection, so repeated palette presses lay a track in the
        // order pressed.
        session.selected = at;
    } else {
        session.SetStatus(fmt::format("No room for more segments (at most {})", kMaxSegments));
    }
}

void TrackEditorPanel::OnFrame() {
    TrackEditorSession& session = TrackEditorSession::Of(Engine::Current());
    // Shortcuts run before the clamp and the comparison, so their effect is in range and on screen
    // in the same frame.
    HandleShortcuts(session);
    const std::size_t count = session.Document().SegmentCount();
    // After the last of 12 segments is removed, a selection of 11 falls back to 10. With no
    // segments left there is nothing to clamp to.
    if (count > 0 && session.selected >= count) session.selected = count - 1;
    // shownRevision_ starts empty, which differs from any revision, so the first frame paints
    // without waiting for an edit.
    if (shownRevision_ != session.Document().Revision() || shownSelection_ != session.selected ||
        shownStatus_ != session.Status())
        Refresh(session);
}

void TrackEditorPanel::HandleShortcuts(TrackEditorSession& session) {
    const Input& input = Input::Main();
    TrackDocument& document = session.Document();
    if (input.Pressed(Key::Z) || input.Pressed(GamepadButton::West)) document.Undo();
    if (input.Pressed(Key::Y)) document.Redo();
    if (input.Pressed(Key::Backspace)) document.Remove(session.selected);
    // Counted after undo, redo and delete, so the step to the next segment is bounded by the track
    // as it is now.
    const std::size_t count = document.SegmentCount();
    if ((input.Pressed(GamepadButton::LeftShoulder) || input.Pressed(Key::N)) && session.selected > 0)
        --session.selected;
    if ((input.Pressed(GamepadButton::RightShoulder) || input.Pressed(Key::M)) && session.selected + 1 < count) ++session.selected;
}

void TrackEditorPanel::Refresh(TrackEditorSession& session) {
    shownRevision_ = session.Document().Revision();
    shownSelection_ = session.selected;
    shownStatus_ = session.Status();
    const LevelDefinition& level = session.Document().Level();
    // The reference points into the session's cached check; it stays good here because painting
    // does not edit the document.
    const TrackCheck& check = session.Check();
    const std::size_t first = FirstListed(session);
    for (std::size_t row = 0; row < kEditorListRows; ++row) {
        Button* button = listRows[row].Get();
        if (!button) continue;
        const std::size_t index = first + row;
        const bool shown = index < level.segments.size();
        button->Object().SetActive(shown);
        if (!shown) continue;
        Text* label = LabelOf(*button);
        if (!label) continue;
        const bool faulty = !check.MessagesFor(static_cast<int>(index)).empty();
        label->text = fmt::format("{}{:>3}  {}", index == session.selected ? "> " : "  ", index,
                                  SegmentSummary(level.segments[index]));
        label->color = faulty ? kProblemInk : kPlainInk;
    }
    // On an empty track the segment is null, which blanks the heading and leaves no members, so
    // the value rows are hidden.
    const bool any = session.selected < level.segments.size();
    const SegmentSpec* segment = any ? &level.segments[session.selected] : nullptr;
    if (segmentHeading)
        segmentHeading->text = segment ? fmt::format("SEGMENT {}  {}", session.selected, SegmentKindName(segment->kind)) : "";
    const std::vector<std::string> members = segment ? RowMembers(*segment) : std::vector<std::string>{};
    // Members past kEditorValueRows would get no row, so that constant must cover the kind with
    // the most numbers plus its turn or ride.
    for (std::size_t row = 0; row < kEditorValueRows; ++row) {
        ValueRow& value = valueRows[row];
        const bool shown = row < members.size();
        if (value.row) value.row->SetActive(shown);
        if (!shown) continue;
        if (value.label) value.label->text = RowText(*segment, members[row]);
        // The buttons carry the value's name, so a script (and a screen reader) can find them.
        if (value.less) value.less->Object().SetName("Less " + members[row]);
        if (value.more) value.more->Object().SetName("More " + members[row]);
    }
    if (messages) {
        std::string text;
        for (const std::string& message : check.MessagesFor(static_cast<int>(session.selected))) text += message + "\n";
        messages->text = text;
        messages->color = kProblemInk;
    }
    if (status) {
        std::string text;
        if (check.Passes()) {
            // Medal times mark a published track; without them a passing track is still a draft.
            text = level.medals ? fmt::format("Passes every check. Published: countdown {:g} s, gold {:g} s", level.time,
                                              level.medals->gold)
                                : "Passes every check: ready to publish";
        } else {
            // The number covers all errors, while the texts added below are those filed under -1,
            // an index that no segment has.
            const std::size_t problems = check.errors.size();
            text = fmt::format("{} problem{} to fix before publishing", problems, problems == 1 ? "" : "s");
            for (const std::string& message : check.MessagesFor(-1)) text += ": " + message;
        }
        // The last action's result goes on its own line above the verdict, so neither hides the
        // other.
        if (!session.Status().empty()) text = session.Status() + "\n" + text;
        status->text = text;
        status->color = check.Passes() ? kFineInk : kProblemInk;
    }
    if (title) title->text = fmt::format("{}  ({}.json, {} segments)", level.name, session.FileName(), level.segments.size());
    if (look) {
        const LevelLook& l = level.look;
        look->text = fmt::format("{} · {} · {} · {}", EraName(level.era.value_or(GameSetting::present)),
                                 l.time ? TimeOfDayName(*l.time) : "era's light", l.palette ? PaletteName(*l.palette) : "era's colours",
                                 l.dressing ? DressingName(*l.dressing) : "era's scenery");
    }
}

}  // namespace stuntway::game
