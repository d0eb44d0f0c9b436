#pragma once
// The in-level interface controller of the gameplay scene: the race start (intro end, start
// button, countdown, hand-over to the player), the per-frame HUD work (nitro gauges, the
// speed-dependent camera effect, the brake sound, the health bar), the pause and its
// three-stage resume, the result dialogues and the buttons that leave or restart the level.
#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "hud/CameraEffect.h"
#include "hud/OnScreenButton.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "services/RaceStartTarget.h"
#include "track/LevelHud.h"

namespace stuntway {
class CameraLens;
class DrivingControls;
class Image;
class PostProcessSettings;
class Rigidbody;
class Text;
class Toggle;
}  // namespace stuntway

namespace stuntway::game {

class AudioManager;
class ControlSchemeView;
class LoadingScreen;
class SaveManager;
struct SoundAssetsManager;

class UiManager : public Component, public LevelHud, public RaceStartTarget {
public:
    /// Dialogue panels by index.
    enum Panel {
        kLevelComplete = 0,
        kLevelFailed,
        kUnused,
        kNewMode,
        kPause,
        kLifeOver,
        kTimeOver,
        kHealthOver
    };
    static constexpr float kResumeTimeScale = 0.001f;
    static constexpr int kResumeFontSize = 300;
    /// "Tap to resume" at the countdown's size would run off the screen's sides.
    static constexpr int kTapPromptFontSize = 120;
    static constexpr float kResumeStepSeconds = 0.5f;

    std::shared_ptr<DataManager> database;
    std::shared_ptr<SoundAssetsManager> soundAssets;
    Ref<PostProcessSettings> postProcessSettings;
    Ref<SceneObject> HudMasterPanel;
    Ref<SceneObject> topButtons;
    Ref<SceneObject> playerControlls;
    std::vector<Ref<SceneObject>> dialoguePanels;
    std::vector<Ref<Toggle>> customizationBtn;
    Ref<Image> playerHealthBar;
    Ref<SceneObject> resumeDelayPanel;
    Ref<Text> resumeDelay;
    Ref<OnScreenButton> nosBtn;
    Ref<OnScreenButton> nosSteeringBtn;
    Ref<OnScreenButton> reverseBtn;
    Ref<OnScreenButton> brakeBtn;
    Ref<OnScreenButton> gasBtn;
    /// Every on-screen driving button; their held flags are published to the driving controls.
    std::vector<Ref<OnScreenButton>> drivingButtons;
    /// Shows the on-screen layout of the chosen control scheme.
    Ref<ControlSchemeView> controlSchemes;
    Ref<SceneObject> startingAnimationCounter;
    Ref<SceneObject> startAnimation;
    Ref<SceneObject> newModeContinueBtn;
    Ref<SceneObject> newModeOpenImage;
    Ref<Text> timerText;
    ClipPtr engine;
    /// Invoked by the intro camera move when it ends.
    Event<> showGameStartBtms;
    /// Store pages opened by the rate and more-games buttons.
    std::string rateUsAddress;
    std::string moreGamesAddress;

    static inline Ref<UiManager> Instance;

    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDeactivate() override;

    // Race start.
    void RevealBtns();
    void StartGame(const ClipPtr& clip);
    void startTheGame() override;

    // HUD buttons.
    void ResetPlayer();
    void SwitchVehicleCameras();
    void ToggleCorrection(Toggle& toggle);
    void ClickSound();
    void PlayMenuSound();

    // Event handlers.
    void UpdateHealth();
    void StartJumpFxEvent() { isPlayerInJump = true; }
    void FinishJumpFxEvent() { isPlayerInJump = false; }
    /// Hides the driving controls while a ride has the car, and shows them again after it.
    void HideControlsDuringRide();

    // Dialogues.
    void OpenSpecificDialogue(int panelIndex);
    void CloseDialogue() { OpenSpecificDialogue(-1); }
    void OpenPausePanel();
    void ResumeGame();
    void LevelComplete();
    void UpdateLevelCompleteData();
    void NextBtnLevelComplete();
    void LifeOverLevelFail();
    void TimeOverLevelFail();
    void HealthOverLevelFail();
    void OpenLevelFailedDialogue();
    void LoadScene(const std::string& value);
    void RestartLevel();
    void OpenRateUs();
    void OpenMoreGames();

    // What the level manager writes.
    void SetStartAnimation(SceneObject* animation) override { startAnimation = animation; }
    void ShowLastLevelMessage() override;

    bool TapToResumeWaiting() const { return _tapToResume; }

private:
    void Initialization();
    void SwitchMobileControlls();
    Routine ManualUpdate();
    void StartEffect(const CameraEffectTarget& target);
    void HandlePlayerSpeed(float speed, bool nitroAsked);
    void HandleBrake(float speed, bool brakeAsked);
    Routine UpdateFovAndVin(float targetFov, float targetVinette, float targetLutIntensity);
    Routine SetTimeScale(float delay, float value);
    Routine ResumeDelay();
    Routine TapToResume();
    void FailWithPanel(Panel panel);
    void SetHudShown(bool shown);
    // The AI car ("AI Vehicle"), when the level has one: its wheels spin from the start, and its
    // agent is held and let go with the pause.
    void SpinAiCarWheels();
    void SetAiCarSpeed(float speed);
    void OpenAddress(const std::string& address) const;

    Ref<Rigidbody> currentPlayer;
    Ref<AudioManager> _audioManager;
    Ref<SaveManager> _saveManager;
    Ref<LoadingScreen> _loadingScreen;
    Ref<DrivingControls> drivingControls_;
    bool _tapToResume = false;
    Ref<CameraLens> mainCamera;
    bool isPlayerInJump = false;
    bool controlsHiddenForRide_ = false;
    /// The player's calm-camera choice, read when the level is set up.
    bool calmCamera_ = false;
    BrakeSoundGate brakeBuffer;
    Ref<SceneObject> player;
    std::vector<Subscription> subscriptions_;
};

}  // namespace stuntway::game
