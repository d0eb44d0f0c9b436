#pragma once
// Decides which level of which mode is live, puts the player's car on the track (at the start
// and after a fall), and books a level's result: on completion it advances the level, opens
// the next level and, at the mode-opening level, the next mode, and saves; on failure it only
// reports.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataManager.h"
#include "core/GameSetting.h"
#include "core/LevelTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Material;
}

namespace stuntway::game {

class SaveManager;

class LevelManager : public Component {
public:
    static constexpr std::string_view kDatabaseHeading = "== REFERENCES ==";
    static constexpr std::string_view kModeDataHeading = "== GAME MODES DATA ==";
    static constexpr std::string_view kModeDataHint =
        "Contains data Game Mode wise by contianing each levels objects, Level starting point & level "
        "vehicles "
        "contstrained to that game mode.";

    /// The level manager of the running gameplay scene.
    static inline Ref<LevelManager> instance;

    std::shared_ptr<DataManager> database;
    /// Per mode: environment root, level objects and start points.
    std::vector<LevelTemplate> modeData;
    /// The shared paint of the AI cars, recoloured for every level.
    std::shared_ptr<Material> AICarColor;
    /// The AI car's wheel group, found at set-up; the HUD spins its children at the start.
    Ref<SceneObject> AICarWheels;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

    /// Shows the current mode's environment and level, hides the rest, has the AI car chosen
    /// and places the player's car.
    void DecideLevelToActivate();
    /// Puts the player's car, still and upright, at the game manager's spawn position.
    void SpawnPlayerAtPosition();
    void LevelComplete();
    void LevelFailed();

    SceneObject* ActiveLevel() const { return activeLevel.Get(); }

    /// "Game_Mode_2_Level_Complete_No_7": `what` is Start, Complete or Fail.
    static std::string LevelEventName(GameSetting mode, int levelIndex, std::string_view what);

private:
    void ChooseAiCar(GameSetting mode);
    void PaintAiCar();
    void LogLevelEvent(std::string_view what) const;

    Ref<SaveManager> _saveManager;
    Ref<SceneObject> activeLevel;
    Subscription completeSubscription_;
    Subscription failedSubscription_;
    Subscription droppedSubscription_;
};

}  // namespace stuntway::game
