// The two rewarded offers tapped at every frame around their last second, the video then
// watched to the end or closed early, a frame after the tap or much later. After every frame
// the game must match honest play: nothing closes, gives up or shows an interstitial while the
// video is on screen; a video watched to the end on an open offer pays once, at its end; a
// video that was not watched pays nothing; and the level-complete panel shows an interstitial
// only when the offer was declined or ran out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OffersWorld.h"
#include "platform/engine/Time.h"

namespace stuntway::game {
namespace {

using test::CompletePanel;
using test::OffersWorld;

constexpr int kFramesPerSecond = 60;
// Taps from shortly before the countdown shows "0" to past the offer's close.
constexpr int kFirstTapFrame = static_cast<int>(9.8 * kFramesPerSecond);
constexpr int kLastTapFrame = static_cast<int>(11.1 * kFramesPerSecond);

enum class VideoEnd { WatchedToTheEnd, ClosedEarly };

struct Sequence {
    int tapFrame;
    VideoEnd end;
    int videoFrames;  ///< from the tap to the video's end
};

std::vector<Sequence> AllSequences() {
    std::vector<Sequence> all;
    for (int frame = kFirstTapFrame; frame <= kLastTapFrame; ++frame) {
        for (VideoEnd end : {VideoEnd::WatchedToTheEnd, VideoEnd::ClosedEarly}) {
            for (int videoFrames : {1, 20}) all.push_back({frame, end, videoFrames});
        }
    }
    return all;
}

std::string Describe(const Sequence& s) {
    return "tap at frame " + std::to_string(s.tapFrame) + ", video " +
           (s.end == VideoEnd::WatchedToTheEnd ? "watched" : "closed early") + " after " +
           std::to_string(s.videoFrames) + " frames";
}

// Plays the video the tap started, frame by frame, and says when it has ended.
class VideoOnScreen {
public:
    VideoOnScreen(OffersWorld& world, const Sequence& sequence) : world_(world), sequence_(sequence) {}

    void Start() {
        started_ = true;
        world_.network.video.Opening.Raise();
        world_.network.video.Started.Raise();
    }
    void Frame() {
        if (started_ && !ended_ && ++frames_ >= sequence_.videoFrames) End();
    }
    bool Playing() const { return started_ && !ended_; }
    bool Ended() const { return ended_; }

private:
    void End() {
        ended_ = true;
        if (sequence_.end == VideoEnd::WatchedToTheEnd) world_.network.video.Rewarded.Raise({});
        world_.network.video.Closed.Raise();
    }

    OffersWorld& world_;
    const Sequence& sequence_;
    int frames_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

TEST(OffersLastSecondTest, TheDoubleRewardPaysAWatchedVideoOnceAndNeverClosesUnderIt) {
    OffersWorld world;
    int sequences = 0;
    for (const Sequence& sequence : AllSequences()) {
        SCOPED_TRACE(Describe(sequence));
        world.network.FillAll();
        CompletePanel panel(world);
        ASSERT_TRUE(panel.OfferShown());
        const std::size_t interstitials = world.network.interstitialsShown.size();
        VideoOnScreen video(world, sequence);
        bool paysAtTheEnd = false;
        for (int frame = 0; frame < sequence.tapFrame + sequence.videoFrames + 2 * kFramesPerSecond; ++frame) {
            if (frame == sequence.tapFrame && panel.OfferShown()) {
                // The player taps the watch button of the offer on screen.
                const int shows = world.network.video.shows;
                panel.offer->ShowRewardedVideo();
                ASSERT_NE(world.network.video.shows, shows) << "an open offer always plays its video";
                paysAtTheEnd = sequence.end == VideoEnd::WatchedToTheEnd;
                video.Start();
            }
            world.RunFrames(1);
            video.Frame();
            const int honest = 1250 + (paysAtTheEnd && video.Ended() ? 250 : 0);
            ASSERT_EQ(world.database->playerWallet, honest) << "frame " << frame;
            if (video.Playing()) {
                ASSERT_TRUE(panel.OfferShown()) << "closed under its video, frame " << frame;
                ASSERT_EQ(world.network.interstitialsShown.size(), interstitials) << "an advert over the video";
            }
        }
        EXPECT_FALSE(panel.OfferShown());
        EXPECT_TRUE(panel.ButtonsShown());
        EXPECT_EQ(world.network.interstitialsShown.size() - interstitials, paysAtTheEnd ? 0u : 1u)
            << "an interstitial only for an offer declined or run out";
        if (::testing::Test::HasFailure()) break;
        ++sequences;
        Component::Destroy(panel.screen->Object());
        Time::SetScale(1.0f);
    }
    std::printf("double reward: %d sequences\n", sequences);
}

TEST(OffersLastSecondTest, TheSecondChanceGrantsAWatchedVideoAndNeverGivesUpUnderIt) {
    OffersWorld world;
    int sequences = 0;
    for (const Sequence& sequence : AllSequences()) {
        SCOPED_TRACE(Describe(sequence));
        world.network.FillAll();
        GetAnotherChance& offer = world.MakeSecondChance(RewardType::RewardAnotherLife);
        const int gameOvers = world.gameOvers;
        const int drops = world.drops;
        offer.Object().SetActive(true);
        VideoOnScreen video(world, sequence);
        bool grantsAtTheEnd = false;
        bool videoShown = false;
        for (int frame = 0; frame < sequence.tapFrame + sequence.videoFrames + 2 * kFramesPerSecond; ++frame) {
            if (frame == sequence.tapFrame && test::Shown(offer.RewardedVidBtn) && !offer.GivingUp()) {
                const int shows = world.network.video.shows;
                offer.ShowRewardedVideo();
                if (world.network.video.shows != shows) {
                    videoShown = true;
                    grantsAtTheEnd = sequence.end == VideoEnd::WatchedToTheEnd;
                    video.Start();
                }
            }
            world.RunFrames(1);
            video.Frame();
            // The car goes back in the frame after the grant.
            ASSERT_LE(world.drops - drops, grantsAtTheEnd && video.Ended() ? 1 : 0) << "frame " << frame;
            if (video.Playing()) {
                ASSERT_EQ(world.gameOvers, gameOvers) << "given up under its video, frame " << frame;
            }
        }
        EXPECT_EQ(world.drops - drops, grantsAtTheEnd ? 1 : 0);
        EXPECT_EQ(world.gameOvers - gameOvers, grantsAtTheEnd ? 0 : 1);
        EXPECT_FALSE(offer.Object().ActiveSelf());
        if (!videoShown) {
            EXPECT_GT(sequence.tapFrame, static_cast<int>(10.9 * kFramesPerSecond))
                << "only an offer already giving up takes no video";
        }
        if (::testing::Test::HasFailure()) break;
        ++sequences;
        Component::Destroy(offer.Object());
        Time::SetScale(1.0f);
    }
    std::printf("second chance: %d sequences\n", sequences);
}

}  // namespace
}  // namespace stuntway::game
