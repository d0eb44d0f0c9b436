#pragma once
// The track being edited, kept for the whole run so the editor comes back where the player left
// it after a test drive: the document with its undo history, the selected segment, the view, the
// checker's verdict on the current revision, and the run under way. Publishing is a run of the
// autopilot: when it finishes clean, the countdown and medal times are set from its time and the
// track is saved; the editor scene hears the outcome when it is built again.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/system/ChildProcess.h"
#include "scenes/GameplayLevelRun.h"
#include "track/PlayerTracks.h"
#include "track/TrackCheck.h"
#include "track/TrackDocument.h"

namespace stuntway {
class Engine;
}

namespace stuntway::game {

class DataManager;

enum class EditorRun {
    TestDrive,  ///< the player drives
    Autopilot,  ///< the autopilot drives, to show its line
    Publish,    ///< the autopilot drives; a clean finish sets the times and saves
};

/// The countdown a player's track gets from the autopilot's clean time: twice it, rounded up to
/// 5 s, within what a level file allows.
float CountdownFromAutopilot(float seconds);

class TrackEditorSession final : public EngineSystem {
public:
    static TrackEditorSession& Of(Engine& engine);

    TrackDocument& Document() { return document_; }
    const TrackDocument& Document() const { return document_; }
    /// The file name the track is saved under (a safe track name).
    const std::string& FileName() const { return fileName_; }
    /// The player's tracks; nullptr for an engine without a data folder.
    PlayerTracks* Tracks() { return tracks_ ? &*tracks_ : nullptr; }

    /// Starts editing `level`, saved as `fileName`; a new document with no history.
    void Open(std::string fileName, LevelDefinition level);
    /// A new track under the first free "track-N" name.
    void OpenNew();

    /// The checker's verdict on the document as it is now (worked out once per revision).
    const TrackCheck& Check();

    /// Saves the document as it is, draft or not; the outcome goes to Status().
    bool Save();
    /// Saves the track, then writes it to "exports/NAME.json" in the data folder: the one file
    /// another player imports.
    bool Export();
    /// Saves the track and lets kEstimateDrivers human-like drivers play it in a helper program
    /// (stuntway-levels beside the game), so the editor keeps running; the estimate comes to
    /// Status() when they are done.
    bool EstimateDifficulty();
    bool Estimating() const { return estimate_.has_value(); }
    static constexpr int kEstimateDrivers = 20;

    /// Starts a run of the track (from segment `from` for a test drive) in the gameplay scene, or
    /// says in Status() why it cannot start.
    bool StartRun(EditorRun kind, std::size_t from, Engine& engine);
    /// Called as the editor comes back: ends the run, restores the progress asset and turns the
    /// run's outcome into Status() (and, after a clean publishing run, into the track's times).
    void Resume(DataManager& database, Engine& engine);
    bool RunUnderway() const { return watch_ != nullptr; }

    /// Watches the estimate under way. An autopilot or publishing run comes back to the editor by itself a moment after it ends.
    void OnAnimate(double scaledDelta, double realDelta) override;

    const std::string& Status() const { return status_; }
    void SetStatus(std::string status) { status_ = std::move(status); }

    // Where the player was: kept across the runs.
    std::size_t selected = 0;
    bool topView = false;
    float orbitYaw = 35.0f;     ///< degrees round the track
    float orbitPitch = 40.0f;   ///< degrees above the horizon
    float orbitZoom = 1.0f;     ///< 1: the whole track in view

private:
    TrackDocument document_;
    std::string fileName_ = "track-1";
    /// None for an engine without a data folder: nothing is saved.
    std::optional<PlayerTracks> tracks_;
    std::filesystem::path dataFolder_;
    std::optional<TrackCheck> check_;
    std::uint64_t checkedRevision_ = 0;
    std::unique_ptr<GameplayLevelWatch> watch_;
    EditorRun run_ = EditorRun::TestDrive;
    bool autopilotBefore_ = false;
    double endedFor_ = 0.0;  ///< real seconds since the run under way ended
    std::optional<ChildProcess> estimate_;
    std::string status_;
};

}  // namespace stuntway::game
