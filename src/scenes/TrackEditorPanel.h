#pragma once
// The editor's controls around the 3D view: the segment list with the checker's marks, the
// selected segment's values with their steps, the checker's messages about it, the look and the
// status line. Every control is a button, so the mouse, a finger, the arrow keys or the d-pad
// with Return or A all reach it; a few keys and gamepad buttons are shortcuts on top (Z undo,
// Y redo, Backspace delete, the shoulders pick the segment before or after).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "track/LevelDefinition.h"

namespace stuntway {
class Button;
class Text;
}  // namespace stuntway

namespace stuntway::game {

class TrackEditorSession;

/// Rows of the segment list shown at once.
inline constexpr std::size_t kEditorListRows = 8;
/// Value rows of the selected segment: its numbers, then its turn or ride.
inline constexpr std::size_t kEditorValueRows = 5;

/// "curve right 90° r40", the line a segment has in the list.
std::string SegmentSummary(const SegmentSpec& segment);

/// A step of the value `member` takes per press of its "-" or "+".
float EditorStep(SegmentKind kind, std::string_view member);

class TrackEditorPanel final : public Component {
public:
    struct ValueRow {
        Ref<SceneObject> row;
        Ref<Text> label;
        Ref<Button> less;
        Ref<Button> more;
    };
    std::array<Ref<Button>, kEditorListRows> listRows;
    std::array<ValueRow, kEditorValueRows> valueRows;
    Ref<Text> title;
    Ref<Text> segmentHeading;
    Ref<Text> messages;
    Ref<Text> status;
    Ref<Text> look;

    /// Selects the segment `index` rows below the top of the list.
    void PickListRow(std::size_t row);
    /// The value row `row` one step down (-1) or up (+1); a turn or ride row flips or cycles.
    void StepValue(std::size_t row, int direction);
    void InsertSegment(SegmentKind kind);

    void OnFrame() override;

private:
    void HandleShortcuts(TrackEditorSession& session);
    void Refresh(TrackEditorSession& session);
    std::size_t FirstListed(const TrackEditorSession& session) const;

    std::optional<std::uint64_t> shownRevision_;
    std::size_t shownSelection_ = static_cast<std::size_t>(-1);
    std::string shownStatus_;
};

}  // namespace stuntway::game
