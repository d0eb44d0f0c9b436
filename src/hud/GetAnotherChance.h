#pragma once
// The second-chance offer on each failure panel: for ten seconds a rewarded video can buy the
// level another life, 100 more seconds or full health. Declining (possible from half time),
// running out or having no network ends the level through the game-over event.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {
class Button;
class Image;
class Text;
}  // namespace stuntway

namespace stuntway::game {

enum class RewardType { RewardAnotherLife = 0, RewardExtraTime = 1, RewardExtraHealth = 2 };

class GetAnotherChance : public Component {
public:
    static constexpr int kOfferSeconds = 10;
    static constexpr float kNoConnectionSeconds = 2.5f;
    static constexpr float kCloseDelaySeconds = 0.1f;

    /// The offer created or opened last: the one on screen.
    static inline Ref<GetAnotherChance> instance;

    Ref<SceneObject> noConnection;
    Ref<SceneObject> RewardedVidBtn;
    Ref<Text> countdownDisplay;
    Ref<Image> progressImage;
    /// Hidden for the first half of the countdown.
    Ref<Button> nothanksBtn;
    RewardType rewardType = RewardType::RewardAnotherLife;

    void OnCreate() override { instance = Self<GetAnotherChance>(); }
    void OnActivate() override;
    void OnDeactivate() override;

    /// The watch button.
    void ShowRewardedVideo();
    /// The video was watched to the end.
    void GiveReward();
    /// Gives the level up after `delay` seconds of real time.
    void LevelFailCall(float delay);
    void DisableMySelf() { Object().SetActive(false); }

    bool GivingUp() const { return _givingUp; }

private:
    Routine LevelFailRoutine(float delay);
    Routine RunTimer(float totalTime);
    void Grant();

    bool PauseTimer = false;
    bool _givingUp = false;
    bool _granted = false;
};

}  // namespace stuntway::game
