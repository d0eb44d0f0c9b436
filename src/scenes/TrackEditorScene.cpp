/*
 * Builds the track editor's screen: the 3D view, then one canvas whose bars and boxes are filled
 * with buttons and empty texts. The builders store the widgets in the TrackEditorPanel, which
 * fills in the changing texts from its OnFrame, so nothing here needs to know the track. Buttons
 * act in two ways: some call the panel through a Ref, the others look up the session when pressed.
 * The session belongs to the engine and must take back a finished run before the screen is built.
 * Positions are fixed numbers, so a new row or button has to be checked against the size of its
 * box.
 */
#include "scenes/TrackEditorScene.h"

#include <array>
#include <utility>

#include <spdlog/fmt/fmt.h>

#include "core/GameAssets.h"
#include "core/LoadingScreen.h"
#include "core/SceneNames.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSettings.h"
#include "scenes/TrackEditorPanel.h"
#include "scenes/TrackEditorSession.h"
#include "scenes/TrackEditorView.h"
#include "scenes/UiKit.h"
#include "track/LevelFileParser.h"

namespace stuntway::game {
namespace {

using ui::Place;
constexpr ThemeId kTheme = ThemeId::Present;
constexpr glm::vec4 kShade{0.02f, 0.03f, 0.06f, 0.72f};

// The palette in the order a track is usually laid.
constexpr std::array kPalette = {
    SegmentKind::Straight, SegmentKind::Curve,   SegmentKind::Slope,      SegmentKind::Ramp,
    SegmentKind::Jump,     SegmentKind::Coaster, SegmentKind::Glass,      SegmentKind::Plastic,
    SegmentKind::Brake,    SegmentKind::CheckPoint, SegmentKind::Pickup,  SegmentKind::Gap,
    SegmentKind::ClosingJump, SegmentKind::Finish,
};

// Looked up at each press instead of being captured, so the button callbacks that use it hold no
// reference of their own.
TrackEditorSession& Session() {
    return TrackEditorSession::Of(Engine::Current());
}

template <typename T>
T Cycle(std::optional<T> value, int count) {
    // Past the last choice comes "the era's own" again.
    if (!value) return static_cast<T>(0);
    // The -1 is a signal, not a choice: StepChoice turns it into an empty optional. With a count
    // of 3, presses run from empty through 0, 1 and 2 and back to empty.
    return static_cast<T>(static_cast<int>(*value) + 1 < count ? static_cast<int>(*value) + 1 : -1);
}

// Steps a look member through its choices, then back to what the era gives.
template <typename T>
void StepChoice(std::optional<T> LevelLook::*member, int count) {
    // The look is copied, changed in one member and handed back whole, so the other choices
    // survive and the change goes through the document.
    TrackDocument& document = Session().Document();
    LevelLook look = document.Level().look;
    const T next = Cycle(look.*member, count);
    look.*member = static_cast<int>(next) < 0 ? std::nullopt : std::optional<T>(next);
    document.SetLook(look);
}

// An unset era counts as present, and the step wraps after the third value. Unlike the look's
// choices, it does not come back to unset. The 3 must match the number of settings, which have to
// run from 0.
void StepEra() {
    TrackDocument& document = Session().Document();
    const int era = static_cast<int>(document.Level().era.value_or(GameSetting::present));
    document.SetEra(static_cast<GameSetting>((era + 1) % 3));
}

// The shade is only a background, so it is kept from being a target for the pointer; the buttons
// placed on it are targets of their own.
SceneObject& MakePanel(std::string name, SceneObject& parent, const Place& place) {
    SceneObject& panel = ui::MakeRect(std::move(name), parent, place);
    ui::AddImage(panel, kShade, sprite_names::kPanel, kTheme).raycastTarget = false;
    return panel;
}

// Offsets count from the parent's top left corner, with y growing downwards. The callers' layout
// sums depend on this anchor.
Button& SmallButton(std::string name, SceneObject& parent, glm::vec2 offset, glm::vec2 size, std::string label,
                    std::function<void()> onClick, ui::ButtonStyle style = ui::ButtonStyle::Quiet) {
    return ui::MakeButton(std::move(name), parent, {.anchor = {0.0f, 0.0f}, .size = size, .offset = offset},
                          std::move(label), std::move(onClick), style, kTheme);
}

// Takes the panel as a Ref, which each button's callback copies, so a press can test whether the
// panel is still there.
void BuildPalette(SceneObject& canvas, Ref<TrackEditorPanel> panel) {
    const ColorTheme& theme = ui::Theme(kTheme);
    SceneObject& box = MakePanel("Palette", canvas, {.anchor = {0.0f, 0.0f}, .size = {400.0f, 484.0f}, .offset = {16.0f, 116.0f}});
    ui::MakeText("Palette Heading", box, {.anchor = {0.0f, 0.0f}, .size = {360.0f, 44.0f}, .offset = {20.0f, 8.0f}},
                 "ADD AFTER THE SELECTED", 28, theme.textDim, TextAlign::Left, true);
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const SegmentKind kind = kPalette[i];
        // Two columns filled row by row: item 5 lands in column 1 of row 2, at x = 204 and y =
        // 174. The 14 kinds make seven rows, and the last ends at 52 + 366 + 54 = 472 of the box's
        // 484, so a fifteenth kind needs a taller box.
        const glm::vec2 offset{14.0f + 190.0f * static_cast<float>(i % 2), 52.0f + 61.0f * static_cast<float>(i / 2)};
        const std::string name(SegmentKindName(kind));
        // The button's name keeps the plain kind while the ramp's label also announces the gap.
        // The kind is captured by value because it is a local of the loop.
        SmallButton("Add " + name, box, offset, {180.0f, 54.0f}, kind == SegmentKind::Ramp ? "ramp + gap" : name, [panel, kind] {
            if (panel) panel->InsertSegment(kind);
        });
    }
}

// Creates a fixed set of row buttons that are reused for whichever part of the track is in the
// window. Eight rows of 44 end at 10 + 308 + 40 = 358 of the box's 372, so raising kEditorListRows
// needs a taller box.
void BuildSegmentList(SceneObject& canvas, TrackEditorPanel& panel) {
    Ref<TrackEditorPanel> self = &panel;
    // Held to the foot of the screen: a banner above shortens the screen, not the list.
    SceneObject& box = MakePanel("Segments", canvas, {.anchor = {0.0f, 1.0f}, .size = {400.0f, 372.0f}, .offset = {16.0f, -14.0f}});
    for (std::size_t row = 0; row < kEditorListRows; ++row) {
        // The label starts empty because the panel writes it at its first repaint. The row number
        // is captured, not a segment index, since the window moves with the selection.
        Button& button = SmallButton(fmt::format("Segment Row {}", row), box, {10.0f, 10.0f + 44.0f * static_cast<float>(row)},
                                     {380.0f, 40.0f}, "", [self, row] {
                                         if (self) self->PickListRow(row);
                                     });
        // The label is restyled after the button is made: left-aligned text keeps the index column
        // of the rows in line.
        if (SceneObject* label = button.Object().FindChild("Label")) {
            auto* text = label->GetComponent<Text>();
            text->align = TextAlign::Left;
            text->SetFontSize(24);
        }
        // The slot must equal the row captured above, or a press would pick a different segment
        // from the one on the label.
        panel.listRows[row] = &button;
    }
}

// Stacks three blocks in one box of 820: the value rows end at 70 + 296 + 66 = 432, the messages
// take 450 to 650, and the edit buttons run from 660 to 810. A sixth value row would end at 506
// and run into the messages.
void BuildSegmentPanel(SceneObject& canvas, TrackEditorPanel& panel) {
    const ColorTheme& theme = ui::Theme(kTheme);
    Ref<TrackEditorPanel> self = &panel;
    SceneObject& box = MakePanel("Selected Segment", canvas, {.anchor = {1.0f, 0.0f}, .size = {440.0f, 820.0f}, .offset = {-16.0f, 116.0f}});
    panel.segmentHeading = &ui::MakeText("Segment Heading", box, {.anchor = {0.0f, 0.0f}, .size = {400.0f, 50.0f}, .offset = {20.0f, 10.0f}},
                                         "", 34, theme.accent, TextAlign::Left, true);
    for (std::size_t row = 0; row < kEditorValueRows; ++row) {
        const float y = 70.0f + 74.0f * static_cast<float>(row);
        SceneObject& line = ui::MakeRect(fmt::format("Value Row {}", row), box,
                                         {.anchor = {0.0f, 0.0f}, .size = {420.0f, 66.0f}, .offset = {10.0f, y}});
        // The panel gets the whole line as well as its parts, so it can hide a row the selected
        // kind has no member for.
        TrackEditorPanel::ValueRow& value = panel.valueRows[row];
        value.row = &line;
        value.label = &ui::MakeText("Value", line, {.anchor = {0.0f, 0.5f}, .size = {250.0f, 60.0f}, .offset = {10.0f, 0.0f}}, "",
                                    28, theme.text, TextAlign::Left, true);
        // The names "Less" and "More" are placeholders until the panel's repaint adds the member's
        // name to them.
        value.less = &SmallButton("Less", line, {266.0f, 3.0f}, {70.0f, 60.0f}, "-", [self, row] {
            if (self) self->StepValue(row, -1);
        });
        value.more = &SmallButton("More", line, {344.0f, 3.0f}, {70.0f, 60.0f}, "+", [self, row] {
            if (self) self->StepValue(row, 1);
        });
    }
    Text& messages = ui::MakeText("Segment Messages", box, {.anchor = {0.0f, 0.0f}, .size = {400.0f, 200.0f}, .offset = {20.0f, 450.0f}},
                                  "", 26, theme.text, TextAlign::Left);
    // The checker's messages are joined into this one text, so long ones have to wrap inside the
    // block.
    messages.wrap = true;
    panel.messages = &messages;
    const std::array<std::pair<const char*, std::function<void()>>, 6> edits{{
        {"Move Earlier", [] {
             TrackEditorSession& s = Session();
             // The test for 0 comes first because the index is unsigned and 0 - 1 would wrap. The
             // selection follows the segment only when the move was made, so repeated presses
             // carry the same segment along.
             if (s.selected > 0 && s.Document().Move(s.selected, s.selected - 1)) --s.selected;
         }},
        {"Move Later", [] {
             TrackEditorSession& s = Session();
             // The selection steps on only when Move reports success, so a refused move leaves it
             // where it was.
             if (s.Document().Move(s.selected, s.selected + 1)) ++s.selected;
         }},
        {"Delete", [] { Session().Document().Remove(Session().selected); }},
        {"Undo", [] { Session().Document().Undo(); }},
        {"Redo", [] { Session().Document().Redo(); }},
        {"Drive From Here", [] {
             TrackEditorSession& s = Session();
             // Passes the selected index as the starting segment; the "Test Drive" button passes 0
             // and so drives the whole track.
             s.StartRun(EditorRun::TestDrive, s.selected, Engine::Current());
         }},
    }};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        // Two columns of three, filled row by row, so "Move Earlier" and "Move Later" stand side
        // by side, as do "Delete" and "Undo".
        const glm::vec2 offset{14.0f + 208.0f * static_cast<float>(i % 2), 660.0f + 52.0f * static_cast<float>(i / 2)};
        SmallButton(edits[i].first, box, offset, {200.0f, 46.0f}, edits[i].first, edits[i].second);
    }
}

void BuildTopBar(SceneObject& canvas, TrackEditorPanel& panel) {
    const ColorTheme& theme = ui::Theme(kTheme);
    SceneObject& bar = MakePanel("Editor Top Bar", canvas, {.anchor = {0.5f, 0.0f}, .size = {1888.0f, 96.0f}, .offset = {0.0f, 10.0f}});
    ui::MakeButton("Back", bar, {.anchor = {0.0f, 0.5f}, .size = {170.0f, 80.0f}, .offset = {12.0f, 0.0f}}, "BACK",
                   [] {
                       // The loading screen is used when there is one; otherwise the scene is
                       // loaded directly, so the way back works in both cases.
                       if (LoadingScreen* loading = LoadingScreen::Instance()) {
                           loading->LoadScene(scenes::kMainMenu);
                       } else {
                           Engine::Current().Scenes().LoadScene(scenes::kMainMenu);
                       }
                   },
                   ui::ButtonStyle::Quiet, kTheme)
        .cancel = true;
    panel.title = &ui::MakeDisplayText("Track Title", bar, {.anchor = {0.0f, 0.0f}, .size = {760.0f, 56.0f}, .offset = {200.0f, 6.0f}}, "",
                                       40, theme.accent, TextAlign::Left, kTheme);
    panel.look = &ui::MakeText("Look", bar, {.anchor = {0.0f, 0.0f}, .size = {760.0f, 40.0f}, .offset = {202.0f, 60.0f}}, "", 28,
                               theme.text, TextAlign::Left);
    // Each count is the last enumerator plus one. A value added behind Night, Ice or Pylons is not
    // reached until the count here names it instead.
    const std::array<std::pair<const char*, std::function<void()>>, 6> choices{{
        {"Era", StepEra},
        {"Time", [] { StepChoice(&LevelLook::time, static_cast<int>(TimeOfDay::Night) + 1); }},
        {"Palette", [] { StepChoice(&LevelLook::palette, static_cast<int>(Palette::Ice) + 1); }},
        {"Dressing", [] { StepChoice(&LevelLook::dressing, static_cast<int>(Dressing::Pylons) + 1); }},
        {"View", [] { Session().topView = !Session().topView; }},
        {"New Track", [] { Session().OpenNew(); }},
    }};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The six buttons start at 970, just right of the title's end at 960, and the last ends at
        // 970 + 750 + 140 = 1860 of the bar's 1888.
        SmallButton(choices[i].first, bar, {970.0f + 150.0f * static_cast<float>(i), 10.0f}, {140.0f, 76.0f},
                    choices[i].first, choices[i].second);
    }
}

void BuildActionBar(SceneObject& canvas, TrackEditorPanel& panel) {
    const ColorTheme& theme = ui::Theme(kTheme);
    SceneObject& bar = MakePanel("Editor Actions", canvas, {.anchor = {0.5f, 1.0f}, .size = {1020.0f, 230.0f}, .offset = {-10.0f, -14.0f}});
    Text& status = ui::MakeText("Status", bar, {.anchor = {0.0f, 0.0f}, .size = {990.0f, 110.0f}, .offset = {16.0f, 8.0f}}, "", 26,
                                theme.text, TextAlign::Left);
    // The status can hold an action's result above the checker's verdict and a list of problems,
    // so it wraps within the 110 units above the buttons.
    status.wrap = true;
    panel.status = &status;
    // These runs start at segment 0. The three kinds differ in who drives and in what the session
    // does with the result afterwards.
    const std::array<std::pair<const char*, std::function<void()>>, 6> actions{{
        {"Test Drive", [] { Session().StartRun(EditorRun::TestDrive, 0, Engine::Current()); }},
        {"Autopilot", [] { Session().StartRun(EditorRun::Autopilot, 0, Engine::Current()); }},
        {"Save", [] { Session().Save(); }},
        {"Publish", [] { Session().StartRun(EditorRun::Publish, 0, Engine::Current()); }},
        {"Export", [] { Session().Export(); }},
        {"Drivers", [] { Session().EstimateDifficulty(); }},
    }};
    // Six buttons end at 16 + 830 + 158 = 1004 of 1020. The first is drawn as the main one and
    // takes the default focus, so keys and gamepad have a place to start from.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        Button& button = SmallButton(actions[i].first, bar, {16.0f + 166.0f * static_cast<float>(i), 128.0f}, {158.0f, 88.0f},
                                     actions[i].first, actions[i].second, i == 0 ? ui::ButtonStyle::Main : ui::ButtonStyle::Quiet);
        button.defaultFocus = i == 0;
    }
}

}  // namespace

void BuildTrackEditorScene(Scene&) {
    Engine& engine = Engine::Current();
    TrackEditorSession& session = TrackEditorSession::Of(engine);
    // Comes before the widgets: it ends the run the editor may be returning from, and a publishing
    // run can still change the track's timing and the status. The panel's first repaint then shows
    // the outcome. On a visit without a run it has little to do.
    session.Resume(*GameAssets::Of(engine).Progress(), engine);
    RenderSettings::Current().shadows.enabled = true;
    SceneObject::Create("Editor View").AddComponent<TrackEditorView>();
    // A menu screen without backdrop: its content keeps below the advert banner, over the 3D view.
    SceneObject& canvas = ui::MakeMenuScreen("", kTheme, false);
    // The panel must exist before the builders run, since they store widgets in it and their
    // callbacks refer to it.
    auto& panel = canvas.AddComponent<TrackEditorPanel>();
    BuildTopBar(canvas, panel);
    BuildPalette(canvas, &panel);
    BuildSegmentList(canvas, panel);
    BuildSegmentPanel(canvas, panel);
    BuildActionBar(canvas, panel);
}

}  // namespace stuntway::game
