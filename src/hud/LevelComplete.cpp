/*
 * Fills in the level-complete panel, runs the wallet count-up and decides what follows it.
 * UpdateScreen writes the texts from the public fields, while RunTween, started by the panel's
 * activation, reads totalCash, so the fields must be set before the panel opens. RunTween then
 * leads either to the double-reward offer or straight to the buttons. DoubleReward comes back
 * through RunTween with the offer ruled out.
 */
#include "hud/LevelComplete.h"

#include "core/ProgressLimits.h"
#include "core/SaveManager.h"
#include "platform/anim/Tweens.h"
#include "services/AdsManager.h"
#include "services/NetworkReachable.h"

namespace stuntway::game {
namespace {

SceneObject* FirstChild(const Ref<Text>& text) {
    return text && text->Object().ChildCount() > 0 ? text->Object().Child(0) : nullptr;
}

}  // namespace

// GCC 12 at -O2 warns that assigning a short literal to a std::string may overlap itself (a
// known -Wrestrict false positive inside the standard library). Silenced for this function only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void LevelComplete::UpdateScreen() {
    // A timed run shows the race clock's time: the countdown's figure also holds the moment
    // between the finish line and this panel.
    if (timeDisplay) timeDisplay->text = race.finished ? FormatRaceTime(race.seconds) : completionTime;
    if (rewardDisplay) rewardDisplay->text = std::to_string(levelReward);
    // The wallet starts at zero because RunTween counts it up to totalCash.
    if (totalCashDisplay) totalCashDisplay->text = "0";
    if (levelNoDisplay) levelNoDisplay->text = std::to_string(levelNo);
    ShowRecord();
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

void LevelComplete::ShowRecord() {
    if (medalDisplay) {
        medalDisplay->text = std::string(MedalTitle(race.medal));
        medalDisplay->color = MedalColour(race.medal);
    }
    if (medalBadge) medalBadge->color = MedalColour(race.medal);
    if (!bestDisplay) return;
    // A new best wins over the stored time; without either, a dash is shown.
    bestDisplay->text = race.newBest ? "NEW BEST!" : race.best ? FormatRaceTime(*race.best) : "-";
}

void LevelComplete::RunTween() {
    if (SceneObject* effect = FirstChild(totalCashDisplay)) effect->SetActive(true);
    // A count still running would write to the same text as the new one.
    countUp_.Kill();
    // The callback holds its own reference and checks it on each step, as the text may go before
    // the count ends.
    Ref<Text> display = totalCashDisplay;
    countUp_ = Tweens::Int(0, totalCash, kCountUpSeconds,
                           [display](int value) {
                               if (display) display->text = std::to_string(value);
                           })
                   .SetRealTime(true)
                   .BindTo(Object());
    if (OfferPossible()) {
        // The wait is 3 seconds against the count's 2. Without an offer, the buttons come on at
        // once while the count runs.
        CallAfter(kOfferDelaySeconds, [this] { OpenDoubleReward(); });
    } else {
        EnableButtons();
    }
}

bool LevelComplete::OfferPossible() const {
    const AdsManager* ads = AdsManager::instance.Get();
    return !_cashDoubled && NetworkReachable() && ads && ads->isRewardedVideoAvailable();
}

void LevelComplete::OpenDoubleReward() {
    if (doubleReward) doubleReward->SetActive(true);
    if (SceneObject* effect = FirstChild(totalCashDisplay)) effect->SetActive(false);
}

void LevelComplete::EnableButtons() {
    for (const Ref<SceneObject>& button : buttonList) {
        if (button) button->SetActive(true);
    }
}

void LevelComplete::DoubleReward() {
    if (!database) return;
    totalCash = CreditWallet(*database, levelReward, "DoubleReward");
    if (SaveManager* save = SaveManager::Instance()) save->SaveProgress();
    // Must be set before RunTween: OfferPossible then refuses a second offer and the buttons
    // appear.
    _cashDoubled = true;
    RunTween();
}

}  // namespace stuntway::game
