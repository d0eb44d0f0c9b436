/*
 * Lists the player's own tracks, one row per file, with buttons to race or edit them. Building the
 * scene first ends any player track run, then reads the names from the editor session's track
 * store and loads each listed file as its row is made. A row's buttons carry their own copy of the
 * level: Play hands it to PlayerTrackRun and Edit to TrackEditorSession, and both then change
 * scene through Load. One flag passed from row to row decides which button takes the first focus.
 */
#include "scenes/MyTracksScene.h"

#include <spdlog/fmt/fmt.h>

#include "core/BestTimes.h"
#include "core/GameAssets.h"
#include "core/LoadingScreen.h"
#include "core/Medals.h"
#include "core/PlayerTrackRun.h"
#include "core/SceneNames.h"
#include "platform/engine/Engine.h"
#include "scenes/TrackEditorSession.h"
#include "scenes/UiKit.h"
#include "track/LevelFileWriter.h"

namespace stuntway::game {
namespace {

using ui::Place;
constexpr ThemeId kTheme = ThemeId::Present;
/// The screen lists this many; a player with more edits them in turn (the newest names last).
constexpr std::size_t kListed = 7;

// Goes behind the loading screen when there is one, else straight to the scene manager, so the
// buttons work either way.
void Load(std::string_view scene) {
    if (LoadingScreen* loading = LoadingScreen::Instance()) {
        loading->LoadScene(scene);
    } else {
        Engine::Current().Scenes().LoadScene(scene);
    }
}

// The run carries the level as text written by WriteLevelFile, not as a pointer to the definition.
// A level that names no era is raced in the present one, and the run notes this scene as the place
// to return to. It is begun before the scene change is asked for, so it is in place by the time
// gameplay is built.
void Play(const std::string& name, const LevelDefinition& level) {
    Engine& engine = Engine::Current();
    PlayerTrackRun::Of(engine).Begin({.name = name,
                                      .levelText = WriteLevelFile(level),
                                      .era = level.era.value_or(GameSetting::present),
                                      .returnScene = std::string(scenes::kMyTracks)},
                                     *GameAssets::Of(engine).Progress());
    Load(scenes::kGameplay);
}

// The session is given the track before the editor scene is asked for, the same order as in Play.
void Edit(const std::string& name, const LevelDefinition& level) {
    TrackEditorSession::Of(Engine::Current()).Open(name, level);
    Load(scenes::kTrackEditor);
}

// One track: its title, whether it is published, the best run and its medal, and its buttons.
void MakeRow(SceneObject& list, std::size_t index, const TrackFileResult& track, bool& focusTaken) {
    const ColorTheme& theme = ui::Theme(kTheme);
    // Rows are 94 high and 104 apart, which leaves a gap of 10. Row 0 starts at 20 and row 6, the
    // last of kListed, at 644; it ends at 738, inside the list's 760. A larger kListed needs a
    // taller list.
    const float y = 20.0f + 104.0f * static_cast<float>(index);
    SceneObject& row = ui::MakeRect(fmt::format("Track Row {}", index), list,
                                    {.anchor = {0.5f, 0.0f}, .size = {1500.0f, 94.0f}, .offset = {0.0f, y}});
    ui::AddImage(row, glm::vec4(1.0f), sprite_names::kPanel, kTheme).raycastTarget = false;
    // A file that did not load still gets its row, with the reason in place of the title and no
    // buttons. Returning here also guards the dereference of `track.level` below.
    if (!track.ok) {
        ui::MakeText("Problem", row, {.anchor = {0.0f, 0.5f}, .size = {1450.0f, 80.0f}, .offset = {24.0f, 0.0f}},
                     track.message, 28, theme.textDim, TextAlign::Left);
        return;
    }
    const LevelDefinition& level = *track.level;
    // Having medal times is what marks a track as published: it decides the record text and
    // whether there is a PLAY button.
    const bool published = level.medals.has_value();
    ui::MakeText("Title", row, {.anchor = {0.0f, 0.5f}, .size = {620.0f, 80.0f}, .offset = {24.0f, 0.0f}},
                 fmt::format("{}  ({} segments)", level.name.empty() ? track.name : level.name, level.segments.size()), 36,
                 theme.text, TextAlign::Left, true);
    std::string record = published ? "not driven yet" : "draft: publish it in the editor";
    glm::vec4 ink = theme.textDim;
    // Best times are looked up by the file's name with a "track:" prefix, not by the title shown,
    // so changing only the title keeps the record. The test of `published` protects the
    // dereference of `level.medals`, and a draft with a stored time still reads as a draft.
    if (const LevelBestTime* best = BestTimeBook::Of(Engine::Current()).Find("track:" + track.name); best && published) {
        const Medal medal = MedalFor(best->seconds, *level.medals);
        record = fmt::format("best {}  {}", FormatRaceTime(best->seconds), MedalTitle(medal));
        ink = MedalColour(medal);
    }
    ui::MakeText("Record", row, {.anchor = {0.0f, 0.5f}, .size = {420.0f, 80.0f}, .offset = {660.0f, 0.0f}}, record, 30,
                 ink, TextAlign::Left, true);
    // `track` is a temporary of the caller's loop and is gone once the row is made, so the
    // handlers capture this name and the whole level by value.
    const std::string name = track.name;
    if (published) {
        Button& play = ui::MakeButton("Play " + name, row, {.anchor = {1.0f, 0.5f}, .size = {180.0f, 76.0f}, .offset = {-220.0f, 0.0f}},
                                      "PLAY", [name, level] { Play(name, level); }, ui::ButtonStyle::Main, kTheme);
        // Sets both flags at once: the first published row takes the focus and later rows leave it
        // alone.
        if (!focusTaken) play.defaultFocus = focusTaken = true;
    }
    ui::MakeButton("Edit " + name, row, {.anchor = {1.0f, 0.5f}, .size = {180.0f, 76.0f}, .offset = {-20.0f, 0.0f}}, "EDIT",
                   [name, level] { Edit(name, level); }, ui::ButtonStyle::Quiet, kTheme);
}

}  // namespace

void BuildMyTracksScene(Scene&) {
    Engine& engine = Engine::Current();
    // Arriving here closes the run that Play began, whichever way the player came back.
    PlayerTrackRun::Of(engine).End(*GameAssets::Of(engine).Progress());
    const ColorTheme& theme = ui::Theme(kTheme);
    SceneObject& content = ui::MakeMenuScreen("My Tracks", kTheme);
    ui::MakeButton("Back", content, {.anchor = {0.0f, 0.0f}, .size = {220.0f, 100.0f}, .offset = {30.0f, 25.0f}}, "BACK",
                   [] { Load(scenes::kModeSelection); }, ui::ButtonStyle::Quiet, kTheme)
        .cancel = true;
    Button& create = ui::MakeButton("New Track", content, {.anchor = {1.0f, 0.0f}, .size = {340.0f, 100.0f}, .offset = {-30.0f, 25.0f}},
                                    "NEW TRACK", [] {
                                        TrackEditorSession::Of(Engine::Current()).OpenNew();
                                        Load(scenes::kTrackEditor);
                                    },
                                    ui::ButtonStyle::Main, kTheme);
    SceneObject& list = ui::MakeRect("Tracks", content, {.anchor = {0.5f, 0.0f}, .size = {1600.0f, 760.0f}, .offset = {0.0f, 160.0f}});
    // The session may have no track store; that is treated as an empty list.
    PlayerTracks* tracks = TrackEditorSession::Of(engine).Tracks();
    const std::vector<std::string> names = tracks ? tracks->List() : std::vector<std::string>{};
    if (names.empty()) {
        ui::MakeText("Empty", list, {.anchor = {0.5f, 0.0f}, .size = {1400.0f, 200.0f}, .offset = {0.0f, 120.0f}},
                     "No tracks yet. Build one with NEW TRACK, publish it, and it is raced here.", 40, theme.text,
                     TextAlign::Center, true)
            .wrap = true;
        // With no rows to choose from, the focus goes to NEW TRACK.
        create.defaultFocus = true;
        return;
    }
    bool focusTaken = false;
    // Only the rows shown are loaded from their files; names past kListed are skipped.
    for (std::size_t i = 0; i < names.size() && i < kListed; ++i) MakeRow(list, i, tracks->Load(names[i]), focusTaken);
    // Reached with no focus taken when the listed tracks are all drafts or failed to load.
    if (!focusTaken) create.defaultFocus = true;
}

}  // namespace stuntway::game
