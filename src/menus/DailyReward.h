#pragma once
// The daily-reward calendar: a row of day cards, of which the next may be claimed once the
// waiting time since the last claim has passed. A ready reward is claimed as soon as the
// calendar is shown; later ones by the claim button or the day's card when the countdown has
// run out. The state is three stored values of its own: the day, the claim time and the day of
// a claim whose chest is still closed. The cash is paid by the chest screen (RewardAccepted)
// that the claim opens; a chest left closed (the game quit on the chest page) opens the next
// time the calendar is shown, before any new claim.
#include <optional>
#include <vector>

#include "menus/SingleRewardTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Ref.h"
#include "platform/system/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

class RewardItem;

class DailyReward : public Component {
public:
    /// Raised with the index of the day being claimed.
    static inline Event<int> OnClaimReward;

    std::vector<SingleRewardTemplate> rewardData;
    /// Hours between claims.
    float rewardDuration = 12.0f;
    /// After the last day, start again at day 0.
    bool resetOnDaysEnd = false;
    /// Builds one card on the object it is given; the card carries a RewardItem.
    PrefabRegistry::Factory rewardPrefab;
    Ref<SceneObject> rewardContainer;
    Ref<Button> rewardBtn;
    Ref<Text> timeLeftDisplay;
    Ref<SceneObject> rewardPanel;
    Ref<SceneObject> rewardCompletePanel;

    static Ref<DailyReward>& Instance() { return instance; }
    int CurrentDay() const { return _currentDay; }
    void SetCurrentDay(int day) { _currentDay = day; }
    bool IsReadyForReward() const { return _isReadyForReward; }
    void SetIsReadyForReward(bool ready) { _isReadyForReward = ready; }
    /// The day of the latest claim whose cash has not been paid yet; taking it marks it paid,
    /// in stored settings too, so the payout and the mark reach the disk in one write.
    std::optional<int> TakeUnpaidClaim();
    const std::vector<Ref<RewardItem>>& SpawnedRewards() const { return spawnedRewards; }

    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;

    /// Claims the current day: raises OnClaimReward, advances and stores the day, the claim
    /// time and the closed chest, and opens the page shown after a claim. While a chest is
    /// still closed it only shows that chest again.
    void ClaimRewardBtn();

private:
    void SpawnRewardItems();
    /// Whether the wait has run out; also keeps the answer in `_isReadyForReward`.
    bool IsRewardReady();
    void UpdateRewardItemUi();
    void ShowChestPage();
    void SetClaimable(bool claimable);
    bool Claimable() const;
    LocalTicks Now() const;

    static inline Ref<DailyReward> instance;

    std::vector<Ref<RewardItem>> spawnedRewards;
    LocalTicks _lastRewardClaimed = 0;
    float _rewardDurationInMinisec = 0.0f;
    int _currentDay = 0;
    bool _isReadyForReward = false;
    std::optional<int> _unpaidClaim;
};

}  // namespace stuntway::game
