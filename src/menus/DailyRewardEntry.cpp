/*
 * Asks the shared reward rule for the answer on activation and again each frame, calling SetActive
 * only when the badge's state differs from it.
 */
#include "menus/DailyRewardEntry.h"

#include "menus/MenuPlatform.h"
#include "menus/RewardTiming.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"

namespace stuntway::game {

void DailyRewardEntry::Refresh() {
    if (!readyBadge) return;
    const bool ready = reward_timing::StoredRewardWaiting(StoredSettings::Main(), rewardDuration, LocalTimeNow());
    if (readyBadge->ActiveSelf() != ready) readyBadge->SetActive(ready);
}

}  // namespace stuntway::game
