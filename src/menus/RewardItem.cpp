/*
 * Ties the button on its own object to the calendar screen while the card is active, and leaves
 * the claim itself to DailyReward.
 */
#include "menus/RewardItem.h"

#include "menus/DailyReward.h"
#include "platform/engine/SceneObject.h"
#include "track/Vibrate.h"

namespace stuntway::game {

void RewardItem::OnActivate() {
    btn = Object().GetComponent<Button>();
    // The listener holds a plain this, so OnDeactivate has to remove it; otherwise each new
    // activation would add another claim per tap.
    if (btn) btn->onClick.AddListener([this] { ButtonClickEvent(); });
    UpdateReward();
}

void RewardItem::OnDeactivate() {
    if (btn) btn->onClick.RemoveAllListeners();
}

void RewardItem::UpdateReward() {
    if (claimedOverlay) claimedOverlay->Object().SetActive(claimed);
}

void RewardItem::ButtonClickEvent() {
    DailyReward* calendar = DailyReward::Instance().Get();
    if (calendar && day == calendar->CurrentDay() && calendar->IsReadyForReward()) {
        calendar->ClaimRewardBtn();
        return;
    }
    Vibrate::PerformeVibration(kRefusedVibration);
}

}  // namespace stuntway::game
