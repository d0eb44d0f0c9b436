#pragma once
// The level-complete panel's figures: the time taken, the reward, the level number and a
// two-second count-up of the wallet in real time; then its buttons, or the double-reward offer
// when a rewarded video can be shown.
#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "platform/anim/TweenHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "track/RaceRecorder.h"

namespace stuntway::game {

class LevelComplete : public Component {
public:
    static constexpr float kCountUpSeconds = 2.0f;
    static constexpr float kOfferDelaySeconds = 3.0f;

    std::shared_ptr<DataManager> database;
    Ref<Text> timeDisplay;
    Ref<Text> rewardDisplay;
    /// Its first child is the effect shown while the count runs.
    Ref<Text> totalCashDisplay;
    Ref<Text> levelNoDisplay;
    /// The double-reward offer.
    Ref<SceneObject> doubleReward;
    std::vector<Ref<SceneObject>> buttonList;
    /// The medal this run earned, in words, beside a badge in the medal's colour.
    Ref<Text> medalDisplay;
    Ref<Image> medalBadge;
    /// "NEW BEST!", or the best time that stands.
    Ref<Text> bestDisplay;

    std::string completionTime;
    int levelReward = 0;
    int totalCash = 0;
    int levelNo = 0;
    /// The run's race time, medal and best time, filled in by the HUD.
    RaceResult race;

    /// The panel's opening starts the count-up.
    void OnActivate() override { RunTween(); }

    void UpdateScreen();
    void RunTween();
    void OpenDoubleReward();
    void EnableButtons();
    /// Grants the reward a second time, saves, and counts up to the new total.
    void DoubleReward();

    bool CashDoubled() const { return _cashDoubled; }

private:
    bool OfferPossible() const;
    void ShowRecord();

    bool _cashDoubled = false;
    TweenHandle countUp_;
};

}  // namespace stuntway::game
