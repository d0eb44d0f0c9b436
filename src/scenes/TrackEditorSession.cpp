/*
 * Holds the track being edited across scene changes and carries out what the editor's buttons ask:
 * checking, saving, exporting, driving and estimating. A run takes a copy of the track through the
 * gameplay scene: StartRun prepares it and sets a watch, OnAnimate brings autopilot runs back, and
 * Resume reads the watch and, after a clean publishing run, sets the timing and saves. Each action
 * leaves its result in one status text. The check is cached by document revision, so asking for it
 * repeatedly is cheap.
 */
#include "scenes/TrackEditorSession.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "core/DataManager.h"
#include "core/GameAssets.h"
#include "core/LoadingScreen.h"
#include "core/Medals.h"
#include "core/PlayerTrackRun.h"
#include "core/SceneNames.h"
#include "platform/engine/Engine.h"
#include "platform/system/LocalFiles.h"
#include "scenes/DriverEstimate.h"
#include "scenes/GameplayScene.h"
#include "track/LevelFileWriter.h"

namespace stuntway::game {
namespace {

// Long enough to see the finish, short enough not to wait on it.
constexpr double kComeBackAfter = 2.5;

// A draft's own countdown may be anything: a run from the editor is never cut short by it.
constexpr float kEditorRunCountdown = 600.0f;

// The track from segment `from` on, starting where that segment starts on the whole track.
std::optional<LevelDefinition> TrackFrom(const LevelDefinition& level, const TrackLayout& layout, std::size_t from) {
    // The whole track is passed on unchanged, AI car included.
    if (from == 0) return level;
    if (from >= layout.segmentStarts.size()) return std::nullopt;
    LevelDefinition part = level;
    // Position and heading come from the layout of the whole track, so the shortened track lies
    // where that stretch lay before.
    part.origin = layout.segmentStarts[from].position;
    part.heading = layout.segmentStarts[from].heading;
    part.segments.erase(part.segments.begin(), part.segments.begin() + static_cast<std::ptrdiff_t>(from));
    // The AI car's places are metres along the whole track.
    part.ai.reset();
    return part;
}

std::string_view RunName(EditorRun kind) {
    switch (kind) {
        case EditorRun::TestDrive:
            return "Test drive";
        case EditorRun::Autopilot:
            return "Autopilot run";
        case EditorRun::Publish:
            return "Publishing run";
    }
    return "Run";
}

// A completed run lists its time and adds falls and lost health only when there were some, as in
// "finished in 31.2 s, 1 fall".
std::string Outcome(const LevelRunResult& result) {
    if (result.outcome == LevelRunOutcome::Completed) {
        std::string text = fmt::format("finished in {:.1f} s", result.seconds);
        if (result.livesLost > 0) text += fmt::format(", {} fall{}", result.livesLost, result.livesLost == 1 ? "" : "s");
        if (result.healthLost > 0.0f) text += fmt::format(", {:g} health lost", result.healthLost);
        return text;
    }
    if (result.outcome == LevelRunOutcome::Running) return "left before the finish";
    const std::string line = result.Line();
    // Keeps what follows the last ": " of the result's line, which must contain one: "a: b: c"
    // gives "c".
    return line.substr(line.rfind(": ") + 2);
}

// The first line of `stuntway-levels --drivers N --json`; no drivers when it does not read.
DriverEstimate ReadEstimate(const std::string& line) {
    DriverEstimate estimate;
    // With exceptions turned off, unreadable text gives a discarded value, which is not an object
    // and so ends in the empty estimate.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) return estimate;
    const auto number = [&json](const char* name) {
        const auto it = json.find(name);
        return it != json.end() && it->is_number() ? it->get<double>() : -1.0;
    };
    // A missing or non-numeric field reads as -1, which the range test below rejects together with
    // more finishers than drivers.
    const double drivers = number("drivers"), completed = number("completed"), median = number("median_seconds");
    if (drivers < 1 || completed < 0 || completed > drivers || median < 0) return estimate;
    estimate.drivers = static_cast<int>(drivers);
    estimate.completed = static_cast<int>(completed);
    estimate.medianSeconds = static_cast<float>(median);
    return estimate;
}

}  // namespace

// Twice the autopilot's time, rounded up to a multiple of 5 and held between 10 and 600. A run of
// 31.2 s gives 62.4, then 65; one of 2 s gives 5, raised to 10.
float CountdownFromAutopilot(float seconds) {
    return std::clamp(std::ceil(seconds * 2.0f / 5.0f) * 5.0f, 10.0f, 600.0f);
}

// Creates the session at the first call. Without a data folder there is no track store: editing
// and driving still work, but Save refuses. The store is set up before OpenNew, which asks it for
// the names already taken.
TrackEditorSession& TrackEditorSession::Of(Engine& engine) {
    if (auto* existing = engine.GetSystem<TrackEditorSession>()) return *existing;
    auto& session = engine.AddSystem<TrackEditorSession>();
    if (!engine.Config().dataDir.empty()) {
        session.dataFolder_ = engine.Config().dataDir;
        session.tracks_.emplace(session.dataFolder_);
    }
    session.OpenNew();
    return session;
}

void TrackEditorSession::Open(std::string fileName, LevelDefinition level) {
    fileName_ = std::move(fileName);
    document_ = TrackDocument(std::move(level));
    selected = 0;
    // The cached check must go: the new document's revision may equal the one last checked, and
    // the old result would then pass for this track.
    check_.reset();
    status_.clear();
}

void TrackEditorSession::OpenNew() {
    std::string name = "track-1";
    if (tracks_) {
        const std::vector<std::string> taken = tracks_->List();
        // Stops at the first free number: with track-1 and track-3 taken it gives track-2. The
        // body runs before n grows, hence n + 1.
        for (int n = 1; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n) name = fmt::format("track-{}", n + 1);
    }
    Open(name, NewTrack(fmt::format("My {}", name)));
}

// The returned reference is overwritten by the first call after an edit and ends with Open, so it
// must not be kept across either.
const TrackCheck& TrackEditorSession::Check() {
    if (!check_ || checkedRevision_ != document_.Revision()) {
        check_ = CheckTrack(document_.Level(), fileName_);
        checkedRevision_ = document_.Revision();
    }
    return *check_;
}

bool TrackEditorSession::Save() {
    if (!tracks_) {
        status_ = "Not saved: this run has no data folder";
        return false;
    }
    const TrackFileResult saved = tracks_->Save(fileName_, document_.Level());
    // Only words the status: a draft that fails the check is still handed to the store. Published
    // means medal times and a passing check.
    const bool published = document_.Level().medals.has_value() && Check().Passes();
    status_ = saved.ok ? fmt::format("Saved {} ({})", fileName_, published ? "published" : "draft")
                       : "Not saved: " + saved.message;
    return saved.ok;
}

bool TrackEditorSession::Export() {
    // The export is made from the file name, not from the document, so the current edits have to
    // be saved first. If that fails, Save's own message stays.
    if (!Save()) return false;
    const std::filesystem::path folder = dataFolder_ / "exports";
    if (!LocalFiles().CreateFolder(folder)) {
        status_ = "Not exported: " + folder.string() + " cannot be made";
        return false;
    }
    const TrackFileResult exported = tracks_->Export(fileName_, folder / (fileName_ + ".json"));
    status_ = exported.ok ? "Exported to " + (folder / (fileName_ + ".json")).string() : "Not exported: " + exported.message;
    return exported.ok;
}

bool TrackEditorSession::StartRun(EditorRun kind, std::size_t from, Engine& engine) {
    const TrackCheck& whole = Check();
    // Publishing needs a track without errors, while the other runs only need one the checker
    // could turn into a level.
    if (kind == EditorRun::Publish && !whole.Passes()) {
        status_ = "Not published: fix the problems the checker lists first";
        return false;
    }
    if (!whole.level) {
        status_ = whole.errors.empty() ? "The track cannot be driven yet"
                                       : "Cannot drive yet: " + whole.errors.front().Format();
        return false;
    }
    // The starting segment counts for test drives alone; the autopilot kinds take the whole track,
    // since a publishing time must cover all of it.
    std::optional<LevelDefinition> part = TrackFrom(document_.Level(), whole.level->layout, kind == EditorRun::TestDrive ? from : 0);
    if (!part) return false;
    // The countdown and medals are changed in the copy, so the edited track keeps its own.
    part->time = kEditorRunCountdown;
    part->medals.reset();
    const std::string text = WriteLevelFile(*part);
    // The shortened track is checked again, as the text the run will load, because a part may fail
    // where the whole did not.
    const TrackCheck check = CheckTrackText(text, fileName_);
    if (!check.level) {
        status_ = fmt::format("Cannot start at segment {}: {}", from, check.errors.front().Format());
        return false;
    }
    DataManager& database = *GameAssets::Of(engine).Progress();
    PlayerTrackRun::Of(engine).Begin({.name = fileName_,
                                      .levelText = text,
                                      .era = check.level->id.mode,
                                      .returnScene = std::string(scenes::kTrackEditor),
                                      .keepsRecord = false},
                                     database);
    run_ = kind;
    endedFor_ = 0.0;
    // The setting is remembered for Resume to restore. A test drive keeps it as it is; the other
    // kinds switch the autopilot on.
    autopilotBefore_ = GameplayAutopilot();
    SetGameplayAutopilot(kind != EditorRun::TestDrive || autopilotBefore_);
    // Set up before the gameplay scene is asked for, so the watch is in place when the run starts.
    watch_ = std::make_unique<GameplayLevelWatch>(check.level->id, fileName_, kEditorRunCountdown);
    watch_->OnAttach(engine);
    if (LoadingScreen* loading = LoadingScreen::Instance()) {
        loading->LoadScene(scenes::kGameplay);
    } else {
        engine.Scenes().LoadScene(scenes::kGameplay);
    }
    return true;
}

bool TrackEditorSession::EstimateDifficulty() {
    // One estimate at a time; a press during a running one is ignored.
    if (estimate_) return false;
    if (!Check().Passes()) {
        status_ = "The drivers wait for a track that passes every check";
        return false;
    }
    // The drivers run in a separate program that reads the track from its file, so the file must
    // match the document.
    if (!Save()) return false;
    std::error_code error;
    // Linux's link to the running executable gives the folder in which the helper program is
    // looked for.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "stuntway-levels";
    std::optional<ChildProcess> started = ChildProcess::Start(
        program, {"--file", tracks_->FileOf(fileName_).string(), "--drivers", std::to_string(kEstimateDrivers), "--json"});
    if (started) estimate_.emplace(std::move(*started));
    status_ = estimate_ ? fmt::format("{} human-like drivers are trying the track...", kEstimateDrivers)
                        : "No estimate: stuntway-levels was not found beside the game";
    return estimate_.has_value();
}

void TrackEditorSession::OnAnimate(double, double realDelta) {
    if (estimate_ && estimate_->Poll()) {
        const std::string& output = estimate_->Output();
        // Without a line break, find gives npos and the whole output is taken. The output belongs
        // to the estimate, so the reset comes last.
        const DriverEstimate estimate = ReadEstimate(output.substr(0, output.find('\n')));
        status_ = estimate.drivers > 0 ? "Human-like drivers: " + estimate.Describe() : "No estimate: the drivers' run failed";
        estimate_.reset();
    }
    if (!watch_ || run_ == EditorRun::TestDrive || !watch_->Finished()) return;
    // True in the one frame that crosses 2.5 s, for example from 2.49 to 2.51, so the scene load
    // is asked for once although the watch stays until Resume.
    const bool due = endedFor_ < kComeBackAfter && endedFor_ + realDelta >= kComeBackAfter;
    endedFor_ += realDelta;
    if (due) Engine::Current().Scenes().LoadScene(scenes::kTrackEditor);
}

// The player track run is ended even when no watch is set. The result is read before the watch is
// dropped, and the autopilot is restored before the early returns that follow.
void TrackEditorSession::Resume(DataManager& database, Engine& engine) {
    PlayerTrackRun::Of(engine).End(database);
    if (!watch_) return;
    const LevelRunResult result = watch_->Result();
    watch_.reset();
    SetGameplayAutopilot(autopilotBefore_);
    status_ = fmt::format("{}: {}", RunName(run_), Outcome(result));
    if (run_ != EditorRun::Publish) return;
    if (!result.Clean()) {
        status_ += " - not published: the autopilot must finish without a fall or a knock";
        return;
    }
    const float countdown = CountdownFromAutopilot(result.seconds);
    const std::optional<MedalTimes> medals = MedalTimesFromAutopilot(result.seconds, countdown);
    // The timing is set only when medal times exist; if either step fails, nothing is saved.
    if (!medals || !document_.SetTiming(countdown, *medals)) {
        status_ += " - not published: no room for medals under the countdown";
        return;
    }
    // Save writes its own status, which is replaced on success; on failure its message stays and
    // the new timing remains in the document.
    if (Save()) {
        status_ = fmt::format("Published {}: autopilot {:.1f} s, countdown {:g} s, gold {:g} s", fileName_,
                              result.seconds, countdown, medals->gold);
    }
}

}  // namespace stuntway::game
