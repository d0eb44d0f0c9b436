#include "menus/DailyReward.h"

#include <string>

#include "menus/MenuPlatform.h"
#include "menus/RewardItem.h"
#include "menus/RewardTiming.h"
#include "platform/engine/Engine.h"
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
        // The stored day is not loaded by this class until OnActivate, which marks the cards again
        // through UpdateRewardItemUi.
        item->claimed = static_cast<int>(i) < _currentDay;
        item->UpdateReward();
    }
}

void DailyReward::OnActivate() {
    const StoredSettings& settings = StoredSettings::Main();
    _currentDay = timing::StoredDay(settings);
    _lastRewardClaimed = timing::StoredClaimTime(settings);
    _unpaidClaim = timing::StoredUnopenedChest(settings);
    // A stored chest that is no day (reported as it was read) must not keep the menu's badge lit.
    if (!_unpaidClaim && settings.HasKey(timing::kUnopenedChestKey)) {
        StoredSettings::Main().DeleteKey(timing::kUnopenedChestKey);
    }
    if (_unpaidClaim) {
        // The last run ended before its chest was opened: the claim is spent, so its cash is
        // owed; the chest comes before any new claim.
        SetClaimable(false);
        UpdateRewardItemUi();
        ShowChestPage();
        return;
    }
    if (IsRewardReady()) ClaimRewardBtn();
    SetClaimable(IsRewardReady());
    UpdateRewardItemUi();
}

bool DailyReward::IsRewardReady() {
    // The wait is measured on the device clock from the claim itself, never from a later
    // reading: a clock set back lengthens it and setting the clock back and forth again gives
    // nothing. Counting from "now" after a set-back made every back-and-forth a fresh claim.
    _isReadyForReward =
        timing::IsReady(timing::RemainingSeconds(_rewardDurationInMinisec, _lastRewardClaimed, Now()));
    return _isReadyForReward;
}

std::optional<int> DailyReward::TakeUnpaidClaim() {
    if (_unpaidClaim) StoredSettings::Main().DeleteKey(timing::kUnopenedChestKey);
    return std::exchange(_unpaidClaim, std::nullopt);
}

void DailyReward::ClaimRewardBtn() {
    if (_unpaidClaim) {
        ShowChestPage();
        return;
    }
    const int claimed = _currentDay;
    if (OnClaimReward.HasSubscribers()) OnClaimReward.Raise(claimed);
    const int days = static_cast<int>(rewardData.size());
    if (_currentDay != days - 1) {
        _currentDay = timing::NextDay(_currentDay);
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
    // Stored in the same frame as the claim, so the settings file never holds the one without
    // the other.
    _unpaidClaim = claimed;
    settings.SetString(timing::kUnopenedChestKey, std::to_string(claimed));
    ShowChestPage();
}

void DailyReward::ShowChestPage() {
    if (rewardCompletePanel) rewardCompletePanel->SetActive(true);
    if (rewardPanel) rewardPanel->SetActive(false);
}

void DailyReward::UpdateRewardItemUi() {
    for (std::size_t i = 0; i < spawnedRewards.size(); ++i) {
        RewardItem* item = spawnedRewards[i].Get();
        if (!item) continue;
        // Cards before the current day count as claimed: with day 2 current, cards 0 and 1 are.
        item->claimed = static_cast<int>(i) < _currentDay;
        item->UpdateReward();
    }
}

// Does nothing while the button can be pressed. When the wait ends with the calendar open, the
// reward is only offered, whereas OnActivate claims it outright.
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
    // Without a button this is false, so OnFrame keeps checking the wait every frame.
    return rewardBtn && rewardBtn->Interactable();
}

LocalTicks DailyReward::Now() const {
    return LocalTimeNow();
}

}  // namespace stuntway::game
