#pragma once
// The level-complete panel's offer to double the level reward for a rewarded video: a
// ten-second countdown with a draining bar, a watch button and a decline button. Declining or
// running out shows an interstitial; a video watched to the end pays the reward again.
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

class LevelComplete;

class DoubleReward : public Component {
public:
    static constexpr int kOfferSeconds = 10;
    static constexpr float kNoInternetSeconds = 1.0f;

    static inline Ref<DoubleReward> instance;

    Ref<Text> countdownDisplay;
    Ref<Image> progressImage;
    Ref<Button> nothanksBtn;
    Ref<LevelComplete> levelComplete;
    Ref<SceneObject> noInternet;

    void OnCreate() override { instance = Self<DoubleReward>(); }
    void OnActivate() override;
    void OnDeactivate() override;

    /// The watch button.
    void ShowRewardedVideo();
    /// The video was watched to the end.
    void GiveReward();
    /// The decline button, the end of the countdown and the no-network path.
    void CancelDoubleReward();
    void DisableSelf();

private:
    Routine RunTimer(int totalTime);

    bool pauseTimer = false;
};

}  // namespace stuntway::game
