#include "menus/DailyReward.h"

#include <string>

#include "menus/MenuPlatform.h"
#include "menus/RewardItem.h"
#include "menus/RewardTiming.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameTrace.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"

namespace stuntway::game {

namespace timing = reward_timing;

void DailyReward::OnCreate() {
    instance = Self<DailyReward>();
    _rewardDurationInMinisec = timing::HoursToMilliseconds(rewardDuration);
    SpawnRewardItems();
}

void DailyReward::SpawnRewardItems() {
    if (!rewardPrefab || !rewardContainer) return;
    for (std::size_t i = 0; i < rewardData.size(); ++i) {
        const SingleRewardTemplate& data = rewardData[i];
        // The card's own components wake once it is filled in.
        ConstructionBatch batch;
        SceneObject& card = SceneObject::Create("Day " + std::to_string(i + 1), rewardContainer.Get());
        rewardPrefab(card);
        auto* item = card.GetComponent<RewardItem>();
        if (!item) {
            Log().error("DailyReward on '{}': the card template carries no RewardItem", Name());
            return;
        }
        spawnedRewards.emplace_back(item);
        item->day = static_cast<int>(i);
        if (item->heading) item->heading->text = data.rewardTitle;
        if (item->image) {
            item->image->sprite = data.rewardImage;
            item->image->SetNativeSize();
        }
        if (item->Amount) item->Amount->text = data.rewardAmount;
        item->claimed = static_cast<int>(i) < _currentDay;
        item->UpdateReward();
    }
}

void DailyReward::OnActivate() {
    const StoredSettings& settings = StoredSettings::Main();
    _currentDay = timing::StoredDay(settings);
    _lastRewardClaimed = timing::StoredClaimTime(settings);
    if (IsRewardReady()) ClaimRewardBtn();
    SetClaimable(IsRewardReady());
    UpdateRewardItemUi();
}

bool DailyReward::IsRewardReady() {
    const LocalTicks now = Now();
    if (_lastRewardClaimed > now) {
        // The clock was set back: the wait counts from now, not from a time still to come,
        // which would lock the calendar for as long as the clock was off.
        Log().warn("DailyReward: the last claim lies ahead of the clock; the wait counts from now");
        _lastRewardClaimed = now;
        StoredSettings::Main().SetString(timing::kLastClaimKey, std::to_string(now));
    }
    _isReadyForReward = timing::IsReady(timing::RemainingSeconds(_rewardDurationInMinisec, _lastRewardClaimed, now));
    return _isReadyForReward;
}

void DailyReward::ClaimRewardBtn() {
    const int claimed = _currentDay;
    TraceEvent("OnClaimReward", {claimed});
    if (OnClaimReward.HasSubscribers()) OnClaimReward.Raise(claimed);
    const int days = static_cast<int>(rewardData.size());
    if (_currentDay != days - 1) {
        _currentDay += 1;
    } else if (resetOnDaysEnd) {
        _currentDay = 0;
    } else {
        _currentDay = days;
        if (rewardBtn) rewardBtn->Object().SetActive(false);
    }
    StoredSettings& settings = StoredSettings::Main();
    settings.SetString(timing::kNextRewardDayKey, std::to_string(_currentDay));
    UpdateRewardItemUi();
    SetClaimable(false);
    _lastRewardClaimed = Now();
    settings.SetString(timing::kLastClaimKey, std::to_string(_lastRewardClaimed));
    _unpaidClaim = claimed;
    if (rewardCompletePanel) rewardCompletePanel->SetActive(true);
    if (rewardPanel) rewardPanel->SetActive(false);
}

void DailyReward::UpdateRewardItemUi() {
    for (std::size_t i = 0; i < spawnedRewards.size(); ++i) {
        RewardItem* item = spawnedRewards[i].Get();
        if (!item) continue;
        item->claimed = static_cast<int>(i) < _currentDay;
        item->UpdateReward();
    }
}

void DailyReward::OnFrame() {
    if (Claimable()) return;
    if (IsRewardReady()) {
        if (timeLeftDisplay) timeLeftDisplay->text = "00:00:00";
        SetClaimable(true);
        return;
    }
    if (timeLeftDisplay) {
        timeLeftDisplay->text =
            timing::FormatCountdown(timing::RemainingSeconds(_rewardDurationInMinisec, _lastRewardClaimed, Now()));
    }
}

void DailyReward::SetClaimable(bool claimable) {
    if (rewardBtn) rewardBtn->SetInteractable(claimable);
}

bool DailyReward::Claimable() const {
    return rewardBtn && rewardBtn->Interactable();
}

LocalTicks DailyReward::Now() const {
    return LocalTimeNow();
}

}  // namespace stuntway::game
