#pragma once
// The mode-selection screen: one button per game mode, clickable once the mode is open, each
// with an open marker (child 0) and a lock marker (child 1). Picking a mode records it and goes
// on to level selection.
#include <memory>
#include <string_view>

#include "core/DataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/SoundAssetsManager.h"

namespace stuntway {
class Button;
}

namespace stuntway::game {

class AudioManager;
class LoadingScreen;

class ModeSelection : public Component {
public:
    std::shared_ptr<DataManager> database;
    std::shared_ptr<SoundAssetsManager> soundAssets;
    Ref<Button> present;          ///< mode 0, "Present"
    Ref<Button> PostApocalyptic;  ///< mode 1, "Retro"
    Ref<Button> future;           ///< mode 2, "Futuristic"

    void OnCreate() override;
    void OnActivate() override;

    /// Sets the buttons from `unLockedGameModes`; markers it does not name keep the scene's state.
    void UnLockGameModes();
    void PresentMode();
    void PostApocalypticMode();
    void FutureMode();
    void SwitchLevel();
    void LoadLevel(std::string_view levelName);
    void ClickSound();

private:
    Ref<AudioManager> _audioManager;
    Ref<LoadingScreen> _loadingScreen;
};

}  // namespace stuntway::game
