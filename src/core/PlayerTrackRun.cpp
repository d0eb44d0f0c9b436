/*
 * Lends the progress database to a run of a player's own track. Begin saves the mode, level and
 * car, then overwrites them; End puts them back. The active flag ties the two together and decides
 * what Live reports.
 */
#include "core/PlayerTrackRun.h"

#include "core/DataManager.h"
#include "platform/engine/Engine.h"

namespace stuntway::game {

namespace {
int StarterCar(const DataManager& database, GameSetting mode) {
    switch (mode) {
        case GameSetting::PostApocalyptic:
            return database.secondModeInitVehicle;
        case GameSetting::future:
            return database.thirdModeInitVehicle;
        case GameSetting::present:
            break;
    }
    // The present mode and any value outside the three names end here.
    return database.firstModeInitVehicle;
}
}  // namespace

PlayerTrackRun& PlayerTrackRun::Of(Engine& engine) {
    if (auto* existing = engine.GetSystem<PlayerTrackRun>()) return *existing;
    return engine.AddSystem<PlayerTrackRun>();
}

const PlayerTrackRun* PlayerTrackRun::Live() {
    Engine* engine = Engine::TryCurrent();
    const auto* run = engine ? engine->GetSystem<PlayerTrackRun>() : nullptr;
    // The system stays with the engine after a run ends, so finding it is not enough; the flag
    // must be set too.
    return run && run->active_ ? run : nullptr;
}

void PlayerTrackRun::Begin(PlayerTrackToPlay track, DataManager& database) {
    // A second run straight after the first (restart, another test drive) keeps the first's
    // borrowed values: they are the player's own.
    if (!active_) {
        mode_ = database.currentGameMode;
        level_ = database.currentLevel;
        vehicle_ = database.currentVehicle;
    }
    active_ = true;
    database.currentGameMode = track.era;
    database.currentLevel = 0;
    database.currentVehicle = StarterCar(database, track.era);
    // Moved last, since the era is still read from `track` above.
    track_ = std::move(track);
}

void PlayerTrackRun::End(DataManager& database) {
    // Without this check a second End would write the old saved values over newer choices.
    if (!active_) return;
    active_ = false;
    database.currentGameMode = mode_;
    database.currentLevel = level_;
    database.currentVehicle = vehicle_;
}

}  // namespace stuntway::game
