#pragma once
// Runs of single levels without a window: the watcher that turns a level's events into a
// result, the headless run behind `stuntway --headless --level MODE:INDEX --autopilot`, and
// the level checker behind `stuntway-levels`.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Event.h"
#include "track/LevelCatalog.h"
#include "track/TrackCheck.h"

namespace stuntway {
class Engine;
}

namespace stuntway::game {

class DataManager;

/// FileError: the level's file does not read, so it was not played.
enum class LevelRunOutcome { Running, Completed, TimeOver, LifeOver, HealthOver, FileError };

struct LevelRunResult {
    LevelId id;
    /// The player's own track that was played in place of `id`; empty for a shipped level.
    std::string track;
    LevelRunOutcome outcome = LevelRunOutcome::Running;
    float seconds = 0.0f;  ///< race time from the start signal to the finish line
    float limit = 0.0f;    ///< the level's countdown
    int livesLost = 0;
    float healthLost = 0.0f;

    /// "result: completed present:0 in 42.3 s (limit 90 s)" or "result: failed present:0: time over".
    std::string Line() const;
    /// {"level":"present:0","outcome":"completed","seconds":42.3,"limit":90,"lives_lost":0,
    /// "health_lost":15,"clean":true}; outcome also "time over", "life over", "health over".
    std::string JsonLine() const;
    /// Completed within the countdown without losing a life or any health: what a shipped level
    /// must allow.
    bool Clean() const { return outcome == LevelRunOutcome::Completed && livesLost == 0 && healthLost == 0.0f; }
    /// "present:3", or "track:NAME".
    std::string Label() const;
};

/// Watches a level run through the game manager's events. Add it to the engine before the
/// gameplay scene loads.
class GameplayLevelWatch final : public EngineSystem {
public:
    explicit GameplayLevelWatch(LevelId id);
    /// A run of the player's track `track` standing in for `id`, with countdown `limit` seconds.
    GameplayLevelWatch(LevelId id, std::string track, float limit);

    bool Finished() const { return result_.outcome != LevelRunOutcome::Running; }
    const LevelRunResult& Result() const { return result_; }

    void OnAttach(Engine& engine) override;
    void OnAnimate(double, double) override;

private:
    void Finish(LevelRunOutcome outcome);

    LevelRunResult result_;
    double startedAt_ = -1.0;
    double crossedAt_ = -1.0;
    std::vector<Subscription> subscriptions_;
};

/// Sets the progress asset for a run of `id`: its mode and level, and the mode's starter car.
void PrepareLevelRun(DataManager& database, LevelId id);

struct LevelRunOptions {
    bool autopilot = true;
    /// The seed of the human-like driver who drives in the autopilot's place; none: the autopilot.
    std::optional<std::uint32_t> driverSeed;
    /// Seconds of game time after which a run that has not ended counts as out of time; 0: the
    /// level's countdown plus a margin.
    double maxSeconds = 0.0;
    /// Adds the engine's platform systems; empty: AddHeadlessSystems.
    std::function<void(Engine&)> addSystems;
};

/// The platform systems of a headless program run: physics, interface, animation, agents, audio on
/// the null device and the null renderer.
void AddHeadlessSystems(Engine& engine);

/// Plays `id` in a headless engine of its own and reports how it went.
LevelRunResult RunLevelHeadless(LevelId id, const LevelRunOptions& options = {});
/// Plays `track` (checked by CheckTrackText; `track.level` must be set) the same way.
LevelRunResult RunTrackHeadless(const TrackCheck& track, std::string_view levelText,
                                const LevelRunOptions& options = {});

enum class LevelReportFormat {
    Text,       ///< the result lines, then "N passed, M failed"
    JsonLines,  ///< one JSON object a level, then {"passed":N,"failed":M}
};

/// Plays `levels` with the autopilot and reports each as it ends with its difficulty (and a
/// "level file error:" line for a file that does not read, an AI car that cannot reach its
/// destination or a level no harder than the one before it; in JSON, its "file_errors"). A level
/// whose file does not read is not played. A car list that does not read fails every level and
/// is reported first. Returns the number that failed (not run clean, or a file error).
/// `onResult`, when given, hears each level's result after its report.
int CheckLevels(const std::vector<LevelId>& levels, std::ostream& out,
                LevelReportFormat format = LevelReportFormat::Text, const LevelRunOptions& options = {},
                const std::function<void(const LevelRunResult&)>& onResult = {});

}  // namespace stuntway::game
