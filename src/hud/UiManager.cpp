#include "hud/UiManager.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/GameManager.h"
#include "core/GameplayAssists.h"
#include "core/LoadingScreen.h"
#include "core/SaveManager.h"
#include "core/TimeManager.h"
#include "hud/CameraEffect.h"
#include "hud/ControlSchemeView.h"
#include "hud/HudMath.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AutoRotation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameTrace.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/CameraLens.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/DrivingControls.h"
#include "services/AudioManager.h"
#include "services/SoundAssetsManager.h"
#include "track/CustomVehicleAI.h"
#include "track/LevelManager.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {
namespace {

constexpr float kGameStartDelay = 0.1f;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The fill of a button's first child image: the nitro gauge.
void SetGauge(const Ref<OnScreenButton>& button, float fill) {
    if (!button || button->Object().ChildCount() == 0) return;
    if (auto* gauge = button->Object().Child(0)->GetComponent<Image>()) gauge->SetFillAmount(fill);
}

bool Held(const Ref<OnScreenButton>& button) {
    return button && button->held;
}

}  // namespace

void UiManager::OnCreate() {
    Instance = Self<UiManager>();
    _loadingScreen = LoadingScreen::Instance();
    _audioManager = AudioManager::Instance;
    _saveManager = SaveManager::Instance();
}

// The handlers capture `this`, so each subscription is kept for OnDeactivate to release. Clearing
// the list there means that hiding and showing the HUD does not leave two handlers on one event.
void UiManager::OnActivate() {
    subscriptions_.push_back(GameManager::LevelCompleteEvent.Subscribe([this] { LevelComplete(); }));
    subscriptions_.push_back(GameManager::PlayerLifeOverEvent.Subscribe([this] { LifeOverLevelFail(); }));
    subscriptions_.push_back(GameManager::TimeOverEvent.Subscribe([this] { TimeOverLevelFail(); }));
    subscriptions_.push_back(GameManager::GameOverEvent.Subscribe([this] { OpenLevelFailedDialogue(); }));
    subscriptions_.push_back(GameManager::DealDamage.Subscribe([this] { UpdateHealth(); }));
    subscriptions_.push_back(TriggerJumpFx::JumpFxStart.Subscribe([this] { StartJumpFxEvent(); }));
    subscriptions_.push_back(TriggerJumpFx::JumpFxStop.Subscribe([this] { FinishJumpFxEvent(); }));
    subscriptions_.push_back(showGameStartBtms.Subscribe([this] { RevealBtns(); }));
}

void UiManager::OnDeactivate() {
    for (Subscription& subscription : subscriptions_) subscription.Release();
    subscriptions_.clear();
}

void UiManager::OnFirstFrame() {
    Time::SetScale(1.0f);
    GameManager* manager = GameManager::Instance.Get();
    if (manager) {
        // The lens and the car's body are looked up once and kept, unlike in ResetPlayer, which
        // asks the game manager for the active car on each call.
        if (auto chase = manager->carCamera.As<ChaseCamera>()) mainCamera = chase->Lens();
        if (SceneObject* car = manager->GiveMeActivePlayer()) currentPlayer = car->GetComponent<Rigidbody>();
    }
    drivingControls_ = DrivingControls::Active();
    // R and the gamepad's Back reset the car as the reset button does.
    if (drivingControls_)
        drivingControls_->onResetRequested = [self = Self<UiManager>()] {
            // The callback is stored in the driving controls, so it holds a Ref and tests it when
            // called instead of relying on a bare `this`.
            if (self) self->ResetPlayer();
        };
    // The timer is made with the game manager, after the HUD: its display is handed over here.
    if (TimeManager::Instance && timerText) TimeManager::Instance->timeDisplay = timerText;
    // Needs drivingControls_ to be set already, since the control scheme is applied to it here.
    Initialization();
    StartRoutine(ManualUpdate());
}

void UiManager::OnFrame() {
    // Escape pauses a running level, as the pause button does.
    const bool running = playerControlls && playerControlls->ActiveInHierarchy();
    // The driving controls stand for a running level: Initialization hides them and startTheGame
    // shows them, so Escape does nothing before the countdown is over.
    if (running && Input::Main().Pressed(Key::Escape)) OpenPausePanel();
}

void UiManager::Initialization() {
    calmCamera_ = CalmCamera();
    SwitchMobileControlls();
    SetActive(playerControlls, false);
    if (!customizationBtn.empty() && customizationBtn[0]) customizationBtn[0]->SetInteractable(false);
}

void UiManager::SwitchMobileControlls() {
    if (!database) return;
    // Set before the scheme is read back below, so the layout shows what the controls accepted and
    // not merely what was saved.
    if (drivingControls_) drivingControls_->SetScheme(database->currentController);
    // The driving controls fall back to buttons for an unknown scheme; the layout follows them.
    const int scheme =
        drivingControls_ ? static_cast<int>(drivingControls_->Scheme()) : database->currentController;
    if (controlSchemes) controlSchemes->Show(scheme);
}

// Handles showGameStartBtms. The intro fly-overs switch the chase camera's lens off, and
// mainCamera is that same lens, so this is where the normal view returns.
void UiManager::RevealBtns() {
    SetActive(topButtons, true);
    if (mainCamera) mainCamera->SetEnabled(true);
}

// Only begins the countdown: the buttons give way to the counter and its animator is enabled.
// Driving controls, the AI car and the level timer wait for startTheGame.
void UiManager::StartGame(const ClipPtr&) {
    GameManager* manager = GameManager::Instance.Get();
    if (manager && manager->myCamera) manager->myCamera->SetEnabled(false);
    SetActive(topButtons, false);
    SetActive(startingAnimationCounter, true);
    if (startAnimation) {
        if (auto* animator = startAnimation->GetComponent<Animator>()) animator->SetEnabled(true);
    }
}

void UiManager::startTheGame() {
    GameManager* manager = GameManager::Instance.Get();
    if (manager) {
        SetActive(manager->MobileDrag, true);
        if (manager->myCamera) manager->myCamera->SetEnabled(true);
    }
    // Null when no AI car was started, in which case no wheels are set spinning below.
    SceneObject* aiCar = CustomVehicleAI::StartActiveCar();
    if (_audioManager) _audioManager->PlaySFX(engine);
    SetActive(topButtons, false);
    SetActive(playerControlls, true);
    // The countdown has handed over: the HUD shown again after a pause or a second chance must
    // not play it, and start the race and a second level timer, once more.
    if (startAnimation) {
        if (auto* animator = startAnimation->GetComponent<Animator>()) animator->SetEnabled(false);
    }
    StartRoutine(GameManager::GameStartActionCall(kGameStartDelay));
    if (manager) manager->RunLevelTime();
    if (aiCar) SpinAiCarWheels();
}

void UiManager::SpinAiCarWheels() {
    LevelManager* levels = LevelManager::instance.Get();
    SceneObject* wheels = levels ? levels->AICarWheels.Get() : nullptr;
    if (!wheels) return;
    for (SceneObject* wheel : wheels->Children()) {
        if (auto* spin = wheel->GetComponent<AutoRotation>()) spin->SetEnabled(true);
    }
}

Routine UiManager::ManualUpdate() {
    for (;;) {
        const bool nitroButton = Held(nosBtn) || Held(nosSteeringBtn);
        if (gasBtn && !gasBtn->touched) gasBtn->held = nitroButton;
        if (drivingControls_) {
            OnScreenButton::Publish(*drivingControls_, drivingButtons);
            // The joystick layout hides the gas pedal, and a hidden button publishes nothing:
            // the nitro button's gas goes to the controls directly.
            if (nitroButton) drivingControls_->Button(DrivingButtonId::Gas).held = true;
        }
        const DrivingInput asked = drivingControls_ ? drivingControls_->Current() : DrivingInput{};
        const float speed = currentPlayer ? glm::length(currentPlayer->Velocity()) : 0.0f;
        StartEffect(BaseCameraEffect(speed));
        HideControlsDuringRide();
        HandlePlayerSpeed(speed, asked.nitro);
        HandleBrake(speed, asked.brake > 0.0f || asked.reverse > 0.0f);
        co_await EndOfFrame();
    }
}

void UiManager::HideControlsDuringRide() {
    // A jump or a coaster carries the car with its body held still and its gravity off: the
    // player cannot drive then, and buttons that do nothing must not stand on the screen.
    const bool riding = currentPlayer && !currentPlayer->UsesGravity();
    SceneObject* controls = playerControlls.Get();
    if (riding) {
        // Also when something else showed them again during the ride (a resume from pause).
        if (controls && controls->ActiveSelf()) {
            controls->SetActive(false);
            controlsHiddenForRide_ = true;
        }
    } else if (!riding && controlsHiddenForRide_) {
        if (controls) controls->SetActive(true);
        controlsHiddenForRide_ = false;
    }
}

void UiManager::StartEffect(const CameraEffectTarget& target) {
    const CameraEffectTarget shown = calmCamera_ ? Calmed(target) : target;
    StartRoutine(UpdateFovAndVin(shown.fieldOfView, shown.vignette, shown.lutIntensity));
}

void UiManager::HandlePlayerSpeed(float speed, bool nitroAsked) {
    const CarController* car =
        currentPlayer ? currentPlayer->Object().GetComponent<CarController>() : nullptr;
    const float nos = car ? car->NitroReserve() : 0.0f;
    SetGauge(nosBtn, NitroGaugeFill(nos));
    SetGauge(nosSteeringBtn, SteeringNitroGaugeFill(nos));
    // Keys, gamepad and autopilot nitro act as the plain nitro button does.
    const bool steeringNitro = Held(nosSteeringBtn);
    const bool plainNitro = Held(nosBtn) || (nitroAsked && !steeringNitro);
    // A coaster ride has the car as a jump does: it gets the jump's closer view.
    const bool riding = isPlayerInJump || controlsHiddenForRide_;
    if (auto effect = NitroCameraEffect(nos, speed, plainNitro, steeringNitro, riding))
        StartEffect(*effect);
}

// Blends the lens and post-processing to the targets over one second of game time. The starting
// values are read once, so progress is linear: from 60 to 70 degrees, the view is at 65 when
// elapsed is 0.5. Lerp clamps its factor, so a long last frame cannot overshoot.
Routine UiManager::UpdateFovAndVin(float targetFov, float targetVinette, float targetLutIntensity) {
    float elapsed = 0.0f;
    const float fov = mainCamera ? mainCamera->fieldOfView : targetFov;
    const float vignette = postProcessSettings ? postProcessSettings->VignettePower() : 0.0f;
    const float lut = postProcessSettings ? postProcessSettings->ColorLookupIntensity() : 0.0f;
    while (elapsed < 1.0f) {
        elapsed += Time::Delta();
        if (mainCamera) mainCamera->fieldOfView = Lerp(fov, targetFov, elapsed);
        if (postProcessSettings) {
            postProcessSettings->SetVignettePower(Lerp(vignette, targetVinette, elapsed));
            postProcessSettings->SetColorLookupIntensity(Lerp(lut, targetLutIntensity, elapsed));
        }
        co_await NextFrame();
    }
}

void UiManager::HandleBrake(float speed, bool brakeAsked) {
    // The controls merge the brake and reverse pedals with the keys, the gamepad and the autopilot.
    const bool braking = Held(reverseBtn) || Held(brakeBtn) || brakeAsked;
    // Update stands first in the condition so that the buffer sees every frame, even when there is
    // no audio to play.
    if (brakeBuffer.Update(braking, speed) && _audioManager && soundAssets) {
        _audioManager->PlaySFX(soundAssets->brakeSound, 1.0f);
    }
}

// Runs on each DealDamage event. Health of zero or less takes the level-failed path and leaves the
// bar as it was.
void UiManager::UpdateHealth() {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    const float health = manager->currentHealth;
    if (health > 0.0f) {
        if (playerHealthBar && database) {
            // The range runs backwards from full to 0, so the inner result is the share lost: with
            // a maximum of 100 and health 25 it is 0.75, giving a fill of 0.25. Health above the
            // maximum shows as a full bar.
            playerHealthBar->SetFillAmount(1.0f - InverseLerp(database->playerMaxHealth, 0.0f, health));
        }
    } else {
        HealthOverLevelFail();
    }
}

void UiManager::ResetPlayer() {
    GameManager* manager = GameManager::Instance.Get();
    SceneObject* car = manager ? manager->GiveMeActivePlayer() : nullptr;
    if (!car) return;
    TraceEvent("Respawn", {"Reset"});
    if (auto* body = car->GetComponent<Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
    // The heading is the forward axis laid flat; a car standing on its nose heads where its
    // roof pointed.
    glm::vec3 heading = car->Forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-3f) heading = glm::vec3(-car->Up().x, 0.0f, -car->Up().z);
    const float yaw = glm::length(heading) < 1e-3f ? 0.0f : std::atan2(heading.x, heading.z);
    car->SetPositionAndRotation(car->Position() + glm::vec3(0.0f, 2.0f, 0.0f),
                                glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void UiManager::SwitchVehicleCameras() {
    if (drivingControls_) drivingControls_->ChangeCamera();
}

// Makes the toggles act as a single choice: the one passed in is locked, and the others can be
// pressed.
void UiManager::ToggleCorrection(Toggle& toggle) {
    for (const Ref<Toggle>& entry : customizationBtn) {
        if (entry) entry->SetInteractable(entry.Get() != &toggle);
    }
}

void UiManager::ClickSound() {
    if (_audioManager && soundAssets) _audioManager->PlaySFX(soundAssets->buttonPress);
}

void UiManager::PlayMenuSound() {
    if (_audioManager && soundAssets) _audioManager->PlayMusic(soundAssets->mainMenu, true);
}

}  // namespace stuntway::game
