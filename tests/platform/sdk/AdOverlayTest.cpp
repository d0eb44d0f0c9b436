// Shown adverts: the full-screen overlay, its close control, the rewarded countdown and the
// events a player's watching produces.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace stuntway::testing {
namespace {

// Both helpers hand back an advert that has finished loading and then clear events_, so a test's
// expected list begins with the first event after Show.
class ShownAdvert : public AdsFixture {
protected:
    // The fixture's load latency is zero, so two frames are enough for the load to finish. Record
    // adds a fresh set of subscriptions on each call, so calling this twice for one video would
    // write its later events twice.
    RewardedVideo& LoadedVideo() {
        RewardedVideo& video = Network().SharedRewardedVideo();
        Record(video);
        video.Load({}, "test-rewarded");
        RunFrames(2);
        EXPECT_TRUE(video.IsLoaded());
        events_.clear();
        return video;
    }
    // The caller owns the advert, while its subscriptions stay with the fixture until the test
    // ends.
    std::unique_ptr<Interstitial> LoadedInterstitial() {
        auto ad = Network().CreateInterstitial("test-interstitial");
        Record(*ad);
        ad->Load({});
        RunFrames(2);
        EXPECT_TRUE(ad->IsLoaded());
        events_.clear();
        return ad;
    }
};

TEST_F(ShownAdvert, RewardedVideoWatchedToTheEndRewardsThenCloses) {
    RewardedVideo& video = LoadedVideo();
    Time::SetScale(0.0f);  // a paused game: the video runs on real time all the same
    video.Show();
    EXPECT_FALSE(video.IsLoaded()) << "a shown video is used up";
    RunFrames(1);
    EXPECT_EQ(events_, (std::vector<std::string>{"opening", "started"}));
    EXPECT_TRUE(Network().IsAdvertShown());

    // The countdown lasts five seconds: 4.8 seconds and one frame fall short of it, and the
    // further 0.3 passes it.
    RunFor(4.8);
    EXPECT_EQ(CloseButton(), nullptr) << "no close control during the countdown";
    EXPECT_EQ(events_.size(), 2u);
    RunFor(0.3);
    ASSERT_NE(CloseButton(), nullptr);
    // The close control is already up, but one more frame runs before the reward is looked for, as
    // events arrive during frames and not inside the call that causes them.
    RunFrames(1);
    EXPECT_EQ(events_.back(), "rewarded coins 1");

    TapClose();
    EXPECT_EQ(events_, (std::vector<std::string>{"opening", "started", "rewarded coins 1", "closed"}));
    EXPECT_FALSE(Network().IsAdvertShown());
    EXPECT_EQ(SceneObject::Find(AdOverlay::kRootName), nullptr);
}

// Closing at two seconds and then running six more goes well past the five-second mark, so a
// countdown that outlived its overlay would show up as a late "rewarded".
TEST_F(ShownAdvert, RewardedVideoClosedEarlyReportsNoReward) {
    RewardedVideo& video = LoadedVideo();
    video.Show();
    RunFor(2.0);
    Network().CloseShownAdvert();
    RunFor(6.0);
    EXPECT_EQ(events_, (std::vector<std::string>{"opening", "started", "closed"}));
    EXPECT_FALSE(Network().IsAdvertShown());
}

TEST_F(ShownAdvert, TheCountdownIsVisible) {
    RewardedVideo& video = LoadedVideo();
    video.Show();
    RunFrames(1);
    // The pointer is held across all the frames below, so the label must stay the same object
    // while its text changes from "Reward in 5" to "Reward in 2" after three seconds and to
    // "Reward earned" past five.
    const auto* countdown = SceneObject::Find("AdCountdown")->GetComponent<Text>();
    EXPECT_EQ(countdown->text, "Reward in 5");
    RunFor(3.0);
    EXPECT_EQ(countdown->text, "Reward in 2");
    RunFor(2.1);
    EXPECT_EQ(countdown->text, "Reward earned");
    EXPECT_EQ(SceneObject::Find("AdTitle")->GetComponent<Text>()->text, "Advertisement");
}

// Following the advert out reports "left" but not "closed": leaving and closing are separate
// events, and the overlay remains up after the press.
TEST_F(ShownAdvert, PressingThePictureLeavesTheApplication) {
    RewardedVideo& video = LoadedVideo();
    video.Show();
    RunFrames(1);
    ASSERT_TRUE(Ui().TapObject(*SceneObject::Find(AdOverlay::kPictureName)));
    RunFrames(2);
    EXPECT_EQ(events_, (std::vector<std::string>{"opening", "started", "left"}));
    EXPECT_TRUE(Network().IsAdvertShown()) << "the advert stays until closed";
}

TEST_F(ShownAdvert, InterstitialOffersItsCloseControlAfterThreeSeconds) {
    auto ad = LoadedInterstitial();
    ad->Show();
    RunFrames(1);
    EXPECT_EQ(events_, std::vector<std::string>{"opened"});
    // One frame and 2.9 seconds stay under the three-second wait; the next 0.2 brings the total to
    // about 3.1.
    RunFor(2.9);
    EXPECT_EQ(CloseButton(), nullptr);
    RunFor(0.2);
    TapClose();
    EXPECT_EQ(events_, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(ShownAdvert, EscapeClosesTheAdvertOnlyOnceItsCloseControlShowsAndReturnNeverLeaves) {
    auto ad = LoadedInterstitial();
    ad->Show();
    // The key goes down in one frame and up in the next, so that the input system sees both
    // changes as separate steps.
    const auto press = [this](Key key) {
        engine().GetInput().FeedKey(key, true);
        RunFrames(1);
        engine().GetInput().FeedKey(key, false);
        RunFrames(1);
    };
    press(Key::Escape);
    press(Key::Enter);
    EXPECT_EQ(events_, std::vector<std::string>{"opened"}) << "neither closed early nor followed out";
    // The two presses above have already used four frames, so three more seconds carry the advert
    // past the point where its close control appears.
    RunFor(3.0);
    press(Key::Escape);
    RunFrames(1);
    EXPECT_EQ(events_, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(Network().IsAdvertShown());
}

TEST_F(ShownAdvert, InterstitialReplacedWhileShownStaysUntilClosed) {
    auto ad = LoadedInterstitial();
    ad->Show();
    // The new interstitial is created first, then the assignment destroys the shown one, so the
    // overlay has to live on without the object that opened it. No frame has run since Show, which
    // is why not even "opened" has been recorded. The replacement is never passed to Record and
    // adds no events of its own.
    ad = Network().CreateInterstitial("test-interstitial");
    RunFor(3.1);
    TapClose();
    EXPECT_FALSE(Network().IsAdvertShown());
    EXPECT_TRUE(events_.empty()) << "the replaced advert's events are dropped";
}

TEST_F(ShownAdvert, OneAdvertAtATime) {
    auto ad = LoadedInterstitial();
    RewardedVideo& video = LoadedVideo();
    // Both adverts are loaded before either is shown, so the refusal below can only come from the
    // interstitial being on screen.
    ad->Show();
    LogCapture log;
    video.Show();
    EXPECT_TRUE(video.IsLoaded()) << "the refused video is kept for later";
    EXPECT_TRUE(log.Contains("another advert is on screen", spdlog::level::warn));
}

// Neither advert has had Load called on it. Show must then warn and leave the screen alone instead
// of opening an empty overlay or waiting for a load.
TEST_F(ShownAdvert, ShowingWhatIsNotLoadedIsMisuse) {
    LogCapture log;
    auto ad = Network().CreateInterstitial("test-interstitial");
    ad->Show();
    Network().SharedRewardedVideo().Show();
    RunFrames(2);
    EXPECT_FALSE(Network().IsAdvertShown());
    EXPECT_TRUE(log.Contains("shown before it loaded", spdlog::level::warn));
}

TEST_F(ShownAdvert, TheOverlayKeepsPointersFromTheGameBeneath) {
    Canvas& game = MakeCanvas("Game", 1000);
    int clicks = 0;
    // The button fills the whole 1920 by 1080 screen, so a tap that slips past the overlay at any
    // point would raise the click count.
    Button& under = MakeButton("Play", game.Object(), {0, 0}, {1920, 1080});
    under.onClick.AddListener([&clicks] { ++clicks; });
    auto ad = LoadedInterstitial();
    ad->Show();
    RunFrames(1);

    // The centre and two opposite corners are tried, since an overlay that blocked only its
    // picture would let the corner taps through.
    for (const glm::vec2 at : {glm::vec2{960, 540}, glm::vec2{10, 10}, glm::vec2{1900, 1070}}) Tap(at);
    EXPECT_FALSE(Ui().TapObject(under.Object()));
    RunFrames(1);
    EXPECT_EQ(clicks, 0);

    RunFor(3.0);
    TapClose();
    Tap({960, 540});
    EXPECT_EQ(clicks, 1) << "the game hears pointers again once the advert is closed";
}

TEST_F(ShownAdvert, TheOverlayStaysOverASceneChange) {
    engine().Scenes().Register("First", [](Scene&) {});
    engine().Scenes().Register("Second", [](Scene&) { SceneObject::Create("SecondRoot"); });
    RewardedVideo& video = LoadedVideo();
    video.Show();
    ASSERT_TRUE(engine().Scenes().LoadScene("Second"));
    RunFor(5.1);
    // Finding the new scene's object proves that the change really took place; without it the test
    // would also pass if the scene had never switched.
    ASSERT_NE(SceneObject::Find("SecondRoot"), nullptr);
    TapClose();
    EXPECT_EQ(events_, (std::vector<std::string>{"opening", "started", "rewarded coins 1", "closed"}));
}

TEST_F(ShownAdvert, TheOverlayIsTheTopmostCanvas) {
    // An order of 30000 stands for a very high game canvas, which the overlay still has to beat.
    // RootCanvases lists the topmost canvas last, hence the look at back().
    MakeCanvas("Loading", 30000);
    auto ad = LoadedInterstitial();
    ad->Show();
    RunFrames(1);
    const auto canvases = UiLayout::RootCanvases();
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(canvases.back()->Object().Name(), AdOverlay::kRootName);
}

}  // namespace
}  // namespace stuntway::testing
