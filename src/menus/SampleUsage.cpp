/*
 * Subscribes to DailyReward::OnClaimReward on activation and passes each day received to the log.
 */
#include "menus/SampleUsage.h"

#include "menus/DailyReward.h"
#include "platform/engine/Log.h"

namespace stuntway::game {

void SampleUsage::OnActivate() {
    claims_ = DailyReward::OnClaimReward.Subscribe([this](int day) { MyCustomFunctionality(day); });
}

void SampleUsage::OnDeactivate() {
    // The subscribed lambda holds a plain this, so it must not outlive the active time.
    claims_.Release();
}

void SampleUsage::MyCustomFunctionality(int day) {
    Log().info("Player claimed the reward of Day {}", day);
}

}  // namespace stuntway::game
