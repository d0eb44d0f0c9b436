#pragma once
// One card of the daily calendar. Tapping it claims the day when it is the day due and ready;
// any other tap only buzzes.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

class RewardItem : public Component {
public:
    /// Milliseconds of the buzz for a card that cannot be claimed.
    static constexpr int kRefusedVibration = 250;

    int day = 0;
    Ref<Text> heading;
    Ref<Image> claimedOverlay;
    Ref<Image> image;
    Ref<Text> Amount;
    bool claimed = false;

    void OnActivate() override;
    void OnDeactivate() override;
    /// Shows the claimed overlay exactly when the day is claimed.
    void UpdateReward();
    void ButtonClickEvent();

private:
    Ref<Button> btn;
};

}  // namespace stuntway::game
