#pragma once
// The treasure chest shown after a daily claim: tapping it opens the chest, plays the effects
// and the coins sound, pays the claimed day's cash into the wallet and saves it at once, then
// closes by itself.
#include <memory>
#include <vector>

#include "core/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

class RewardAccepted : public Component {
public:
    /// Milliseconds of the buzz as the chest opens.
    static constexpr int kOpenVibration = 500;
    static constexpr float kRevealDelay = 0.2f;

    std::shared_ptr<DataManager> database;
    /// Its bool "OpenChest" opens the chest.
    Ref<Animator> treasureChest;
    /// Shown again when the screen closes, so that its activation handlers run once more.
    Ref<SceneObject> mainMenu;
    Ref<Text> displayText;
    Ref<Button> tapButton;
    Ref<SceneObject> closeBtn;
    std::vector<Ref<ParticleSystem>> rewardEffect;
    /// Seconds from opening the chest to closing the screen.
    float closeDelay = 2.0f;

    /// A fresh, closed chest for every claim.
    void OnActivate() override;
    void UpdatePanel();
    void UpdateWithDelay();
    void AddReward();
    void CloseRewardAccepted();
};

}  // namespace stuntway::game
