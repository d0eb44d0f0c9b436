#pragma once
// The main menu's controller: plays the menu music, switches the menu's panels, starts the way
// into a level, opens the two store pages and quits. With development aids on, holding D for
// half a second wipes every stored setting, once a copy of them is kept aside.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/SoundAssetsManager.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

class AudioManager;
class LoadingScreen;

class MainMenu : public Component {
public:
    /// Development aids (`--dev`): only then does the D key wipe stored settings.
    static inline bool developmentAids = false;
    /// Seconds D must be held: D also steers, and a tap that lingers into the menu must not
    /// wipe a save.
    static constexpr float kWipeHoldSeconds = 0.5f;

    std::shared_ptr<DataManager> database;
    /// OpenPanel shows one of these and hides the rest.
    std::vector<Ref<SceneObject>> mainMenuPanels;
    std::shared_ptr<SoundAssetsManager> soundAssets;
    /// This game's store page and the maker's page of other games.
    std::string rateUsAddress;
    std::string moreGamesAddress;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void PlayGame();
    void LoadScene(std::string_view sceneName);
    /// Shows `obj` if it is one of the panels and hides every other panel.
    void OpenPanel(const SceneObject* obj);
    /// Stores the controller type; the settings page's markers catch up when it is next shown.
    void ChangePlayerController(int index);
    void OpenRateUs();
    void OpenMoreGames();
    void QuitGame();
    void ClickSound();

private:
    void WipeStoredSettings();

    Ref<AudioManager> _audioManager;
    /// Real seconds D has been held; negative once this hold has wiped.
    float _wipeHeld = 0.0f;
    Ref<LoadingScreen> _loadingScreen;
};

}  // namespace stuntway::game
