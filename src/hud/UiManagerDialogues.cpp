// The pause and resume, the result dialogues and the buttons that leave the level: the
// dialogue half of the HUD controller.
#include <algorithm>
#include <cctype>

#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "core/PlayerTrackRun.h"
#include "core/ProgressLimits.h"
#include "core/SaveManager.h"
#include "core/SceneNames.h"
#include "core/TimeManager.h"
#include "hud/LevelComplete.h"
#include "hud/UiManager.h"

#include <algorithm>
#include <cctype>
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/PluginsInitialization.h"
#include "services/SoundAssetsManager.h"
#include "track/CustomVehicleAI.h"
#include "track/PlayerData.h"
#include "track/RaceRecorder.h"

namespace stuntway::game {
namespace {

// Scene names match without regard to case ("GamePlay" is the gameplay scene).
bool SameSceneName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The engine volume and the AI car speed are fixed values that a resume sets; neither is read back
// from the state before the pause.
constexpr float kFailMusicFade = 0.3f;
constexpr float kResumedEngineVolume = 0.5f;
constexpr float kResumedAiCarSpeed = 25.0f;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Return, Space and the gamepad's A resume as a tap does.
bool ResumeKeyPressed() {
    const Input& in = Input::Main();
    return in.Pressed(Key::Enter) || in.Pressed(Key::Space) ||
           (in.GamepadConnected() && in.Pressed(GamepadButton::South));
}

// Null when there is no game manager or it has no active player, so callers test the result before
// using it.
SceneObject* ActivePlayer() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->GiveMeActivePlayer() : nullptr;
}

}  // namespace

// One pass switches the matching panel on and the others off, so opening a dialogue also closes
// the previous one. An index that matches no entry closes them all, which is how CloseDialogue
// works with -1.
void UiManager::OpenSpecificDialogue(int panelIndex) {
    for (std::size_t i = 0; i < dialoguePanels.size(); ++i) {
        if (dialoguePanels[i]) dialoguePanels[i]->SetActive(static_cast<int>(i) == panelIndex);
    }
}

void UiManager::SetHudShown(bool shown) {
    if (HudMasterPanel) HudMasterPanel->SetActive(shown);
}

// The time scale is not touched here. The player is held by making its body kinematic, the AI car
// by zero speed and the level clock by pausing its timer; TapToResume undoes each of these, so a
// new step here needs its counterpart there.
void UiManager::OpenPausePanel() {
    // Kept in a member because TapToResume releases the body and restores the engine volume on
    // this same object.
    player = ActivePlayer();
    if (player) {
        if (auto* body = player->GetComponent<Rigidbody>()) body->SetKinematic(true);
        if (auto* car = player->GetComponent<CarController>()) car->SetMaxEngineVolume(0.0f);
    }
    SetAiCarSpeed(0.0f);
    if (_audioManager) _audioManager->DuckMusic(true);
    OpenSpecificDialogue(kPause);
    SetHudShown(false);
    if (TimeManager::Instance) TimeManager::Instance->PauseTimer();
}

// First stage of the resume: time is slowed almost to a stop and the pause dialogue closes, then
// the countdown runs. The player stays kinematic until TapToResume finishes.
void UiManager::ResumeGame() {
    StartRoutine(SetTimeScale(0.0f, kResumeTimeScale));
    CloseDialogue();
    // An advert is requested only when the controller exists and the plug-ins are initialized;
    // otherwise the resume goes on without one.
    if (AdsManager* ads = AdsManager::instance.Get(); ads && PluginsInitialization::isPluginInitialized)
        ads->ApplyMediationAlgoForInterstitials();
    StartRoutine(ResumeDelay());
}

Routine UiManager::SetTimeScale(float delay, float value) {
    // The wait is in real seconds, so the tiny time scale set during a resume does not stretch it.
    co_await RealSeconds(delay);
    Time::SetScale(value);
}

Routine UiManager::ResumeDelay() {
    SetActive(resumeDelayPanel, true);
    if (resumeDelay) {
        resumeDelay->SetFontSize(kResumeFontSize);
        resumeDelay->Object().SetActive(true);
    }
    for (int n = 3; n > 0; --n) {
        if (resumeDelay) resumeDelay->text = std::to_string(n);
        co_await RealSeconds(kResumeStepSeconds);
    }
    if (resumeDelay) {
        resumeDelay->text = "Tap to resume";
        resumeDelay->SetFontSize(kTapPromptFontSize);
    }
    // The player sees the gauges, the timer and the road again before choosing the moment to
    // go on; the overlay above the HUD still takes the tap.
    SetHudShown(true);
    _tapToResume = true;
    StartRoutine(TapToResume());
}

Routine UiManager::TapToResume() {
    bool advertWasUp = false;
    while (_tapToResume) {
        // The tap that closes a full-screen advert (the resume's interstitial) is the advert's,
        // in the frame it lands and in the one after, when the advert may have closed already.
        const AdsManager* ads = AdsManager::instance.Get();
        const bool advertUp = ads && ads->FullScreenAdvertShown();
        // A tap that began and ended within one frame counts as a touch too.
        const bool touched = Input::Main().AnyPointerDown() || Input::Main().AnyPointerPressed();
        const bool forAdvert = advertUp || advertWasUp;
        advertWasUp = advertUp;
        if ((touched && !forAdvert) || ResumeKeyPressed()) {
            StartRoutine(SetTimeScale(0.0f, 1.0f));
            if (TimeManager::Instance) TimeManager::Instance->ResumeTimer();
            if (resumeDelay) resumeDelay->Object().SetActive(false);
            _tapToResume = false;
        }
        co_await NextFrame();
    }
    SetActive(resumeDelayPanel, false);
    SetHudShown(true);
    if (_audioManager) _audioManager->DuckMusic(false);
    if (SceneObject* car = ActivePlayer()) {
        if (auto* data = car->GetComponent<PlayerData>()) data->TurnOnCar();
    }
    if (auto* body = player ? player->GetComponent<Rigidbody>() : nullptr) body->SetKinematic(false);
    // A fixed speed, whatever the AI car drove at before the pause.
    SetAiCarSpeed(kResumedAiCarSpeed);
    if (auto* car = player ? player->GetComponent<CarController>() : nullptr)
        car->SetMaxEngineVolume(kResumedEngineVolume);
}

// The car is looked up by name on each call, so nothing has to be cached; a level without that
// car, or a car without a NavAgent, makes this a no-op.
void UiManager::SetAiCarSpeed(float speed) {
    SceneObject* aiCar = SceneObject::Find(CustomVehicleAI::kActiveCarName);
    if (auto* agent = aiCar ? aiCar->GetComponent<NavAgent>() : nullptr) agent->speed = speed;
}

void UiManager::LevelComplete() {
    GameManager* manager = GameManager::Instance.Get();
    if (_audioManager && manager && manager->soundAssets) {
        _audioManager->PlayMusic(manager->soundAssets->levelComplete, true);
    }
    // The screen's figures are filled in before its panel is shown.
    UpdateLevelCompleteData();
    // The result replaces the HUD, as the failure offers do: with the driving controls gone,
    // Escape no longer pauses a finished level.
    SetHudShown(false);
    OpenSpecificDialogue(kLevelComplete);
}

void UiManager::UpdateLevelCompleteData() {
    SceneObject* panel = dialoguePanels.empty() ? nullptr : dialoguePanels[kLevelComplete].Get();
    auto* complete = panel ? panel->GetComponent<game::LevelComplete>() : nullptr;
    GameManager* manager = GameManager::Instance.Get();
    if (!complete || !database) {
        Log().error("UiManager: panel 0 has no level-complete screen; the reward is not booked");
        return;
    }
    if (TimeManager::Instance) complete->completionTime = TimeManager::Instance->CalculateRemainingTime();
    complete->levelNo = database->currentLevel + 1;
    if (RaceRecorder::Instance) complete->race = RaceRecorder::Instance->Result();
    if (manager) {
        for (const LevelPropertiesTemplate& properties : manager->allLevelProperties) {
            const auto index = static_cast<std::size_t>(database->currentLevel);
            if (properties.gameMode == database->currentGameMode && database->currentLevel >= 0 &&
                index < properties.levelsRewards.size()) {
                complete->levelReward = properties.levelsRewards[index];
            }
        }
    }
    complete->totalCash = CreditWallet(*database, complete->levelReward, "LevelReward");
    complete->UpdateScreen();
    if (_saveManager) _saveManager->SaveProgress();
}

void UiManager::NextBtnLevelComplete() {
    // Assets are shared for the run and released with their last user: nothing to sweep here.
    if (database && database->newModeUnlocked) {
        OpenSpecificDialogue(kNewMode);
        database->newModeUnlocked = false;
        return;
    }
    if (const PlayerTrackRun* run = PlayerTrackRun::Live()) {
        Engine::Current().Scenes().LoadScene(run->Track().returnScene);
        return;
    }
    const bool odd = database && database->currentLevel % 2 != 0;
    Engine::Current().Scenes().LoadScene(odd ? scenes::kGameplay : scenes::kVehicleSelection);
}

void UiManager::FailWithPanel(Panel panel) {
    SetHudShown(false);
    OpenSpecificDialogue(panel);
}

void UiManager::LifeOverLevelFail() {
    FailWithPanel(kLifeOver);
}
void UiManager::TimeOverLevelFail() {
    FailWithPanel(kTimeOver);
}
void UiManager::HealthOverLevelFail() {
    FailWithPanel(kHealthOver);
}

// Unlike the three offers that use FailWithPanel, this one changes the music and leaves the HUD as
// it is.
void UiManager::OpenLevelFailedDialogue() {
    GameManager* manager = GameManager::Instance.Get();
    if (_audioManager && manager && manager->soundAssets) {
        _audioManager->PlayMusicWithCrossFade(manager->soundAssets->levelFail, kFailMusicFade, false);
    }
    OpenSpecificDialogue(kLevelFailed);
}

void UiManager::LoadScene(const std::string& requested) {
    // A run of the player's own track leaves only for the screen that started it.
    const PlayerTrackRun* run = PlayerTrackRun::Live();
    const bool leaving = run && !SameSceneName(requested, scenes::kGameplay);
    const std::string value = leaving ? run->Track().returnScene : requested;
    if (_loadingScreen) {
        _loadingScreen->LoadScene(value);
    } else {
        Log().error("UiManager::LoadScene(\"{}\"): no loading screen; loading directly", value);
        Engine::Current().Scenes().LoadScene(value);
    }
    CloseDialogue();
}

void UiManager::RestartLevel() {
    // A player's track is never advanced past: it restarts where it stands.
    if (database && !PlayerTrackRun::Live()) database->currentLevel -= 1;
    LoadScene(std::string(scenes::kGameplay));
}

void UiManager::ShowLastLevelMessage() {
    // The panel is switched on directly, not through OpenSpecificDialogue, so other open dialogues
    // stay open. kNewMode is 3, so the list needs at least four entries.
    if (dialoguePanels.size() > kNewMode && dialoguePanels[kNewMode])
        dialoguePanels[kNewMode]->SetActive(true);
    SetActive(newModeContinueBtn, false);
    SetActive(newModeOpenImage, false);
}

void UiManager::OpenRateUs() {
    OpenAddress(rateUsAddress);
}
void UiManager::OpenMoreGames() {
    OpenAddress(moreGamesAddress);
}

void UiManager::OpenAddress(const std::string& address) const {
    auto* services = Engine::Current().GetSystem<SystemServices>();
    if (!services) {
        Log().warn("UiManager: no system services to open {}", address);
        return;
    }
    services->Urls().Open(address);
}

}  // namespace stuntway::game
