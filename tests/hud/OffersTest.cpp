// The rewarded offers of the result panels on the virtual clock, with the advertising
// controller on a network the test drives: the second chance of the failure panels and the
// double reward of the level-complete panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OffersWorld.h"
#include "hud/OfferTimer.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"

namespace stuntway::game {
namespace {

using test::CompletePanel;
using test::OffersWorld;
using test::Shown;

TEST(SecondChanceTest, TheCountdownNeverGoesBelowZeroAndTheDeclineComesAtHalfTime) {
    OffersWorld world;
    GetAnotherChance& offer = world.MakeSecondChance(RewardType::RewardExtraTime);
    offer.Object().SetActive(true);
    const double opened = Time::RealNow();
    std::vector<std::string> shownTexts;
    double declineAt = -1.0;
    double gaveUpAt = -1.0;
    // The watcher stores a text only when it differs from the last one, so the list holds each
    // number once, in the order shown. A negative number or a repeated count would appear as an
    // extra entry. The two times keep their first value because -1 marks them as not yet seen.
    world.Watch(12.0, [&] {
        const std::string& text = offer.countdownDisplay->text;
        if (!text.empty() && (shownTexts.empty() || shownTexts.back() != text)) shownTexts.push_back(text);
        if (declineAt < 0.0 && Shown(offer.nothanksBtn)) declineAt = Time::RealNow() - opened;
        if (gaveUpAt < 0.0 && world.gameOvers > 0) gaveUpAt = Time::RealNow() - opened;
    });
    EXPECT_EQ(shownTexts, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_NEAR(declineAt, 5.0, 0.02) << "hidden, so not pressable, before";
    // The "0" stays up for a last second, so the offer ends at 11 seconds and not at 10.
    EXPECT_NEAR(gaveUpAt, 11.0, 0.05);
    EXPECT_EQ(world.gameOvers, 1);
    EXPECT_FALSE(offer.Object().ActiveSelf()) << "the panel goes 0.1 s after";
}

// An empty component, needed only because a routine has to be started on one.
class BarOwner : public Component {};

TEST(OfferTimerTest, TheBarDrainsOverTheOfferAndStandsStillWhilePaused) {
    OffersWorld world;
    SceneObject& object = world.Make("Offer");
    Image& bar = object.AddComponent<Image>();
    bool paused = false;
    // The flag is captured by reference, so the changes made in the loop below reach the routine
    // that is already running.
    object.AddComponent<BarOwner>().StartRoutine(DrainOfferBar(&bar, 10.0f, [&paused] { return paused; }));
    struct Step {
        double seconds;
        bool paused;
        float fill;
    };
    // With a 10 second offer, 2.5 seconds take a quarter of the bar. The 3 paused seconds cost
    // nothing, so the next 2.5 bring it to 0.5. The last step runs 7 seconds with only 5 left, and
    // the fill must stop at 0.
    for (const Step& step :
         {Step{2.5, false, 0.75f}, Step{3.0, true, 0.75f}, Step{2.5, false, 0.5f}, Step{7.0, false, 0.0f}}) {
        paused = step.paused;
        world.RunFor(step.seconds);
        EXPECT_NEAR(bar.FillAmount(), step.fill, 0.01f) << "after " << step.seconds << " s more";
    }
}

TEST(SecondChanceTest, WithoutNetworkTheWatchButtonSaysSoTheCountStopsAndTheLevelEndsTwoAndAHalfSecondsOn) {
    OffersWorld world;
    GetAnotherChance& offer = world.MakeSecondChance(RewardType::RewardAnotherLife);
    offer.Object().SetActive(true);
    // Stopping halfway through a second keeps the remembered count away from the moment it
    // changes.
    world.RunFor(3.5);
    const std::string count = offer.countdownDisplay->text;
    const float fill = offer.progressImage->FillAmount();
    world.SetOnline(false);
    offer.ShowRewardedVideo();
    EXPECT_TRUE(Shown(offer.noConnection));
    EXPECT_FALSE(Shown(offer.RewardedVidBtn));
    // 2.45 and then 0.1 seconds enclose the 2.5 second wait. Had the count gone on, it would have
    // dropped by at least two in this time, and the exact comparison of the fill shows that the
    // bar is frozen too.
    world.RunFor(2.45);
    EXPECT_EQ(offer.countdownDisplay->text, count);
    EXPECT_EQ(offer.progressImage->FillAmount(), fill);
    EXPECT_EQ(world.gameOvers, 0);
    world.RunFor(0.1);
    EXPECT_EQ(world.gameOvers, 1);
}

TEST(SecondChanceTest, AWatchedVideoGrantsTheRewardOfItsPanelAndTheLevelGoesOn) {
    struct Row {
        RewardType type;
        std::function<void(OffersWorld&)> check;
    };
    const std::vector<Row> rows{
        {RewardType::RewardAnotherLife,
         [](OffersWorld& w) { EXPECT_EQ(w.drops, 1) << "the car goes to the spawn"; }},
        {RewardType::RewardExtraTime,
         [](OffersWorld& w) {
             // The caller has already run 0.2 seconds since the grant, so this reaches 99.7 of the
             // 100 seconds, and one second more passes the end.
             w.RunFor(99.5);
             EXPECT_EQ(w.timeOvers, 0) << "the countdown runs again from 100 s";
             w.RunFor(1.0);
             EXPECT_EQ(w.timeOvers, 1);
         }},
        {RewardType::RewardExtraHealth, [](OffersWorld& w) { EXPECT_EQ(w.manager->currentHealth, 100.0f); }},
    };
    for (const Row& row : rows) {
        OffersWorld world;
        // Health at zero and a hidden HUD give the grant something to restore. Later the clock is
        // stopped as well, so the check for a scale of 1 cannot pass just because nothing touched
        // it.
        world.manager->currentHealth = 0.0f;
        world.hud->HudMasterPanel->SetActive(false);
        GetAnotherChance& offer = world.MakeSecondChance(row.type);
        offer.Object().SetActive(true);
        world.RunFor(2.0);
        Time::SetScale(0.0f);
        offer.ShowRewardedVideo();
        world.network.video.WatchToTheEnd();
        EXPECT_EQ(Time::Scale(), 1.0f);
        world.RunFor(0.2);
        EXPECT_TRUE(world.hud->HudMasterPanel->ActiveSelf());
        EXPECT_FALSE(offer.Object().ActiveSelf());
        row.check(world);
        EXPECT_EQ(world.gameOvers, 0);
    }
}

TEST(SecondChanceTest, TheCountHoldsWhileTheVideoPlaysSoAPlayerWhoWatchesToTheEndIsNotGivenUp) {
    OffersWorld world;
    GetAnotherChance& offer = world.MakeSecondChance(RewardType::RewardAnotherLife);
    offer.Object().SetActive(true);
    world.RunFor(9.5);
    offer.ShowRewardedVideo();
    world.network.video.Opening.Raise();
    // The video has opened and not closed. Only 1.5 seconds of the offer were left, so without the
    // hold the level would have been given up long before these 20 seconds were over.
    world.RunFor(20.0);
    EXPECT_EQ(world.gameOvers, 0);
    EXPECT_EQ(offer.countdownDisplay->text, "1");
    world.network.video.Rewarded.Raise({});
    world.network.video.Closed.Raise();
    // The reward is not acted on within the event itself; frames have to pass before the car is
    // dropped.
    world.RunFrames(2);
    EXPECT_EQ(world.drops, 1);
}

TEST(SecondChanceTest, AVideoClosedEarlyLeavesTheOfferToRunOut) {
    OffersWorld world;
    GetAnotherChance& offer = world.MakeSecondChance(RewardType::RewardAnotherLife);
    offer.Object().SetActive(true);
    world.RunFor(2.0);
    offer.ShowRewardedVideo();
    world.network.video.Opening.Raise();
    // Closed without Rewarded means the video was not watched. With 2 seconds already used, 9.1
    // more make 11.1, just past the end of the offer.
    world.network.video.Closed.Raise();
    world.RunFor(9.1);
    EXPECT_EQ(world.drops, 0);
    EXPECT_EQ(world.gameOvers, 1);
}

TEST(SecondChanceTest, TheBarHoldsWithTheCountWhileAVideoPlaysAndBothGoOnWhenItClosesEarly) {
    OffersWorld world;
    GetAnotherChance& offer = world.MakeSecondChance(RewardType::RewardAnotherLife);
    offer.Object().SetActive(true);
    world.RunFor(2.5);
    offer.ShowRewardedVideo();
    world.network.video.Opening.Raise();
    // The bar and the count are separate displays that must pause together: 2.5 of 10 seconds
    // leave 0.75 and "8". After the close, 3 more seconds make 5.5, which gives 0.45 and "5"; the
    // 20 seconds of video are not counted.
    world.RunFor(20.0);
    EXPECT_NEAR(offer.progressImage->FillAmount(), 0.75f, 0.01f) << "the bar agrees with the count";
    EXPECT_EQ(offer.countdownDisplay->text, "8");
    world.network.video.Closed.Raise();
    world.RunFor(3.0);
    EXPECT_NEAR(offer.progressImage->FillAmount(), 0.45f, 0.01f);
    EXPECT_EQ(offer.countdownDisplay->text, "5");
    EXPECT_EQ(world.gameOvers, 0);
}

TEST(SecondChanceTest, TheRewardGoesToTheOfferOnScreenNotToTheOneMadeLast) {
    OffersWorld world;
    GetAnotherChance& lifeOver = world.MakeSecondChance(RewardType::RewardAnotherLife);
    GetAnotherChance& timeOver = world.MakeSecondChance(RewardType::RewardExtraTime);
    // Both offers are opened and closed in turn, so the time offer is the last one made and also
    // the last one shown before the life offer returns. A receiver remembered from either moment
    // would get the wrong reward.
    lifeOver.Object().SetActive(true);
    lifeOver.Object().SetActive(false);
    timeOver.Object().SetActive(true);
    timeOver.Object().SetActive(false);
    lifeOver.Object().SetActive(true);
    world.RunFor(1.0);
    lifeOver.ShowRewardedVideo();
    world.network.video.WatchToTheEnd();
    world.RunFrames(2);
    EXPECT_EQ(world.drops, 1);
    // An extra-time reward runs for 100 seconds, so waiting 101 would expose one granted by
    // mistake as a time over.
    world.RunFor(101.0);
    EXPECT_EQ(world.timeOvers, 0) << "no countdown was restarted";
}

TEST(SecondChanceTest, AGivenUpLevelLeavesTheGameClockAtNormalSpeed) {
    for (const bool declined : {false, true}) {
        OffersWorld world;
        GetAnotherChance& offer = world.MakeSecondChance(RewardType::RewardAnotherLife);
        offer.Object().SetActive(true);
        // The failure came in slow motion.
        Time::SetScale(0.25f);
        // 6 seconds is past the moment the decline button appears at 5, and 11.5 is past the end
        // at 11. Both ways out must restore the clock, since the next screen would otherwise
        // inherit the slow motion.
        world.RunFor(declined ? 6.0 : 11.5);
        if (declined) offer.nothanksBtn->onClick.Invoke();
        world.RunFor(0.5);
        EXPECT_EQ(world.gameOvers, 1) << (declined ? "declined" : "run out");
        EXPECT_EQ(Time::Scale(), 1.0f) << (declined ? "declined" : "run out");
    }
}

TEST(SecondChanceTest, TheLevelIsGivenUpOnceAndAVideoEndingAfterThatGrantsNothing) {
    OffersWorld world;
    GetAnotherChance& offer = world.MakeSecondChance(RewardType::RewardAnotherLife);
    offer.Object().SetActive(true);
    // The decline is pressed 0.05 seconds before the countdown would end by itself, so both paths
    // try to give up almost together and only the first may count.
    world.RunFor(10.95);
    offer.nothanksBtn->onClick.Invoke();
    world.RunFor(1.0);
    EXPECT_EQ(world.gameOvers, 1) << "the decline and the countdown's end met";

    // Reopening starts a fresh offer, so this part may add one game over of its own, which makes
    // the total of 2. The video is asked for first and declined before it ends, and the late
    // reward must then find the offer closed.
    offer.Object().SetActive(true);
    world.RunFor(6.0);
    offer.ShowRewardedVideo();
    offer.nothanksBtn->onClick.Invoke();
    world.network.video.WatchToTheEnd();
    world.RunFor(1.0);
    EXPECT_EQ(world.drops, 0);
    EXPECT_EQ(world.gameOvers, 2);
}

TEST(DoubleRewardTest, AWatchedVideoCreditsTheRewardAgainSavesItAndCountsToTheNewTotal) {
    OffersWorld world;
    CompletePanel panel(world);
    ASSERT_TRUE(panel.OfferShown());
    EXPECT_FALSE(panel.ButtonsShown());
    panel.offer->ShowRewardedVideo();
    world.network.video.WatchToTheEnd();
    // A second reward event for the same video. The wallet goes from 1250 to 1500 once; paying
    // again would make it 1750.
    world.network.video.Rewarded.Raise({});
    EXPECT_EQ(world.database->playerWallet, 1500);
    // Reads the stored text and not the database in memory, so a credit that was never saved fails
    // here.
    EXPECT_NE(StoredSettings::Main().GetString("SAVED_DATA_PREF").find("\"walletAmount\":1500"),
              std::string::npos);
    EXPECT_FALSE(panel.OfferShown());
    EXPECT_TRUE(panel.ButtonsShown());
    world.RunFor(LevelComplete::kCountUpSeconds + 0.1);
    EXPECT_EQ(panel.screen->totalCashDisplay->text, "1500");
    // Waits past the delay after which an offer would appear, to show that the doubling has
    // cancelled it.
    world.RunFor(LevelComplete::kOfferDelaySeconds + 1.0);
    EXPECT_FALSE(panel.OfferShown()) << "never a second offer once doubled";
}

TEST(DoubleRewardTest, DecliningOrRunningOutShowsAnInterstitialAndTheButtons) {
    struct Row {
        const char* name;
        double pressAt;  // < 0: never pressed
        double closedBy;
    };
    for (const Row row : {Row{"declined in the first second", 0.5, 0.55}, Row{"run out", -1.0, 11.0}}) {
        OffersWorld world;
        CompletePanel panel(world);
        std::vector<std::string> counts;
        double closedAt = -1.0;
        const double opened = Time::RealNow();
        world.Watch(12.0, [&] {
            const double t = Time::RealNow() - opened;
            // The window is a little wider than one frame, so that a frame surely falls into it.
            // The press may therefore happen twice, and the single interstitial checked below also
            // covers that.
            if (row.pressAt >= 0.0 && t >= row.pressAt && t < row.pressAt + 0.02)
                panel.offer->nothanksBtn->onClick.Invoke();
            const std::string& text = panel.offer->countdownDisplay->text;
            if (!text.empty() && (counts.empty() || counts.back() != text)) counts.push_back(text);
            if (closedAt < 0.0 && !panel.OfferShown()) closedAt = t;
        });
        EXPECT_LE(closedAt, row.closedBy) << row.name;
        // Together with the check above, this requires the offer to close within the 0.1 seconds
        // before the row's limit, neither late nor early.
        EXPECT_GE(closedAt, row.closedBy - 0.1) << row.name;
        EXPECT_EQ(world.network.interstitialsShown.size(), 1u) << row.name;
        EXPECT_TRUE(panel.ButtonsShown()) << row.name;
        EXPECT_EQ(world.database->playerWallet, 1250) << row.name;
        if (row.pressAt < 0.0) {
            EXPECT_EQ(counts, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
        }
    }
}

TEST(DoubleRewardTest, TheBarStopsForGoodOnceAVideoIsAskedForAndTheCountHoldsOnlyWhileItPlays) {
    OffersWorld world;
    CompletePanel panel(world);
    world.RunFor(2.5);
    panel.offer->ShowRewardedVideo();
    world.network.video.Opening.Raise();
    world.RunFor(20.0);
    EXPECT_NEAR(panel.offer->progressImage->FillAmount(), 0.75f, 0.01f);
    EXPECT_EQ(panel.offer->countdownDisplay->text, "8");
    world.network.video.Closed.Raise();
    // 2.5 seconds before the video and 8 after it make 10.5, the last second, in which "0" is
    // shown. A bar that had resumed would be empty by now, but here it keeps its 0.75, unlike the
    // bar of the second chance. Another 1.1 seconds pass the end at 11.
    world.RunFor(8.0);
    EXPECT_EQ(panel.offer->countdownDisplay->text, "0") << "closed early, the offer runs out";
    EXPECT_NEAR(panel.offer->progressImage->FillAmount(), 0.75f, 0.01f) << "the bar stays where it stopped";
    world.RunFor(1.1);
    EXPECT_FALSE(panel.OfferShown());
    EXPECT_EQ(world.database->playerWallet, 1250);
}

TEST(DoubleRewardTest, WithoutNetworkTheOfferSaysSoAndDeclinesASecondLater) {
    OffersWorld world;
    CompletePanel panel(world);
    // The network goes away only after the panel is up, so the offer is already on screen when the
    // tap finds no connection.
    world.SetOnline(false);
    panel.offer->ShowRewardedVideo();
    EXPECT_TRUE(Shown(panel.offer->noInternet));
    // 0.95 and then 0.1 seconds enclose the one second for which the message stays readable before
    // the offer declines itself.
    world.RunFor(0.95);
    EXPECT_TRUE(panel.OfferShown());
    world.RunFor(0.1);
    EXPECT_FALSE(panel.OfferShown());
    EXPECT_TRUE(panel.ButtonsShown());
    EXPECT_EQ(world.network.video.shows, 0);
}

}  // namespace
}  // namespace stuntway::game
