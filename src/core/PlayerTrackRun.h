#pragma once
// A run of one of the player's own tracks: the gameplay scene plays it in place of a shipped
// level, and the run's end (the result's next button, the pause menu's ways out) leads back to
// the screen that started it instead of on through a mode. Such a run books no progress: the
// mode, level and car it borrows are given back when it ends.
#include <string>

#include "core/GameSetting.h"
#include "platform/engine/EngineSystem.h"

namespace stuntway {
class Engine;
}

namespace stuntway::game {

class DataManager;

struct PlayerTrackToPlay {
    std::string name;         ///< the track's file name, for its best time and ghost
    std::string levelText;    ///< the level file to play
    GameSetting era = GameSetting::present;
    std::string returnScene;  ///< where the run's ways out lead
    /// Whether the run may set the track's best time and ghost: not for the editor's trial runs,
    /// which may start part-way or on a draft's stand-in countdown.
    bool keepsRecord = true;
};

class PlayerTrackRun final : public EngineSystem {
public:
    static PlayerTrackRun& Of(Engine& engine);
    /// The live engine's run when one is under way; nullptr otherwise.
    static const PlayerTrackRun* Live();

    /// Sets `database` up to play `track`, keeping what it replaces.
    void Begin(PlayerTrackToPlay track, DataManager& database);
    /// Gives `database` back the mode, level and car the run borrowed; nothing when none runs.
    void End(DataManager& database);

    bool Active() const { return active_; }
    const PlayerTrackToPlay& Track() const { return track_; }

private:
    bool active_ = false;
    PlayerTrackToPlay track_;
    GameSetting mode_ = GameSetting::present;
    int level_ = 0;
    int vehicle_ = 0;
};

}  // namespace stuntway::game
