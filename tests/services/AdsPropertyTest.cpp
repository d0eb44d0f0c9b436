// Ten thousand random runs of the rewarded offers: requests by the five offers, the network
// going and coming, scene changes, and the network's reports (loaded, failed, opening,
// started, rewarded, rewarded twice, closed early or late, left the application) in random
// order and at random frames. Whatever happens, a reward is paid once for each video watched
// to the end, to the offer whose request showed it, and never in a run that started offline.
#include <array>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "AdsWorld.h"

namespace stuntway::game {
namespace {

using test::AdsWorld;
using test::ProbeOffer;

// Plays random sequences of steps against the real controller while a small model, Expected,
// tracks who should be paid. Each RandomRun starts a controller, takes 10 to 40 steps, compares
// the offers' counts with the model at every reward, and finally removes the controller. All runs
// share one world and one random generator, so Play has to reset what the run before left behind.
constexpr int kSequences = 10'000;
// The position in this array is the offer's index everywhere: in offers_, paidBefore_ and
// Expected::paid.
constexpr std::array kOffers{RewardOffer::VehicleSelectionEarnCash, RewardOffer::LevelUnlock,
                             RewardOffer::DoubleReward, RewardOffer::AnotherChance,
                             RewardOffer::RewardedVideo};

enum class Step {
    Ask,
    Network,
    Scene,
    Loaded,
    Failed,
    Opening,
    Started,
    Rewarded,
    RewardedTwice,
    Closed,
    Left,
    Frames
};
// Relies on Frames being the last step: its value 11 gives 12 kinds, and Pick(12) yields 0 to 11.
// A step added after Frames would never be drawn.
constexpr int kStepKinds = static_cast<int>(Step::Frames) + 1;

// What the test itself knows: which offer's request put each video on screen, and what each
// offer has earned.
struct Expected {
    // Turns empty when a scene change destroys the offer. A video watched after that is counted in
    // watched but credited to nobody.
    Ref<ProbeOffer> videoOwner;
    bool videoShown = false;
    bool videoPaid = false;
    bool videoOnScreen = false;
    std::array<int, kOffers.size()> paid{};
    int watched = 0;
};

class RandomRun {
public:
    RandomRun(AdsWorld& world, std::mt19937& random) : world_(world), random_(random) {}

    void Play() {
        startedOnline_ = Chance(0.8);
        online_ = startedOnline_;
        PluginsInitialization::isPluginInitialized = Chance(0.9);
        PluginsInitialization::isRewarded = false;
        auto& video = world_.network.video;
        // The network outlives the run, so its counts and loaded state are cleared before the new
        // controller starts.
        video.loads = video.shows = 0;
        video.loaded = false;
        world_.ChangeScene(Chance(0.5) ? "Menu" : "Other");
        ads_ = &world_.Start(online_);
        MakeOffers();
        const int steps = std::uniform_int_distribution<int>(10, 40)(random_);
        // A failed ASSERT only leaves the helper it stands in, so the loop itself has to look for
        // failures to stop at the step that broke the rule.
        for (int i = 0; i < steps && !::testing::Test::HasFailure(); ++i)
            Take(static_cast<Step>(Pick(kStepKinds)));
        Check();
        // The controller survives scene changes and a later copy gives way to it, so it must be
        // gone, with a frame run, before the next run starts its own.
        Component::Destroy(ads_->Object());
        world_.RunFrames(1);
    }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void MakeOffers() {
        for (std::size_t i = 0; i < kOffers.size(); ++i) offers_[i] = &world_.MakeOffer(kOffers[i]);
    }

    void Take(Step step) {
        auto& video = world_.network.video;
        switch (step) {
            case Step::Ask: {
                const std::size_t which = static_cast<std::size_t>(Pick(static_cast<int>(kOffers.size())));
                // Ask does not say whether a video came up; a changed show count does, and only
                // then does the model get a new owner.
                const int shows = video.shows;
                offers_[which]->Ask();
                if (video.shows != shows) Shown(which);
                break;
            }
            case Step::Network:
                online_ = !online_;
                world_.SetOnline(online_);
                break;
            case Step::Scene:
                // Has to come before the scene change, which destroys the offers together with
                // their counts.
                for (std::size_t i = 0; i < kOffers.size(); ++i)
                    paidBefore_[i] += offers_[i] ? offers_[i]->granted : 0;
                world_.ChangeScene(Chance(0.5) ? "Menu" : "Other");
                MakeOffers();
                break;
            case Step::Loaded:
                if (online_) video.Fill();
                break;
            case Step::Failed:
                video.FailedToLoad.Raise("no fill");
                break;
            case Step::Opening:
                // Opening may be raised with no video shown; the model then leaves the screen
                // free, so a later request may still show one.
                if (expected_.videoShown) expected_.videoOnScreen = true;
                video.Opening.Raise();
                break;
            case Step::Started:
                video.Started.Raise();
                break;
            case Step::Rewarded:
                Rewarded();
                break;
            case Step::RewardedTwice:
                Rewarded();
                Rewarded();
                break;
            case Step::Closed:
                // Only the screen is freed. videoShown stays set, so a reward reported after
                // closing is still owed to the owner.
                expected_.videoOnScreen = false;
                video.Closed.Raise();
                break;
            case Step::Left:
                video.LeftApplication.Raise();
                break;
            case Step::Frames:
                world_.RunFrames(1 + Pick(3));
                break;
        }
        int flags = 0;
        for (RewardOffer offer : kOffers) flags += ads_->Flag(offer) ? 1 : 0;
        ASSERT_LE(flags, 1) << "the latest request clears the older flags";
    }

    // Called right after a request raised the show count; checks that a video was allowed at that
    // moment, then makes the asker its owner with the reward still unpaid.
    void Shown(std::size_t which) {
        ASSERT_TRUE(startedOnline_ && online_) << "a video shown without network";
        ASSERT_FALSE(expected_.videoOnScreen) << "a video shown over another";
        expected_.videoOwner = offers_[which];
        expected_.videoShown = true;
        expected_.videoPaid = false;
    }

    void Rewarded() {
        // The model is updated before the event is raised. A repeated report finds videoPaid set
        // and changes nothing, so the comparison below fails if the controller pays twice.
        if (expected_.videoShown && !expected_.videoPaid) {
            expected_.videoPaid = true;
            ++expected_.watched;
            if (ProbeOffer* owner = expected_.videoOwner.Get()) {
                for (std::size_t i = 0; i < kOffers.size(); ++i)
                    if (owner->offer == kOffers[i]) ++expected_.paid[i];
            }
        }
        world_.network.video.Rewarded.Raise({});
        for (std::size_t i = 0; i < kOffers.size(); ++i) {
            const int paid = TotalPaid(i);
            ASSERT_EQ(paid, expected_.paid[i])
                << "offer " << i << ": one reward per watched video, to its requester";
        }
    }

    // Offers of earlier scenes are gone with what they were paid: keep their count.
    int TotalPaid(std::size_t i) {
        int live = offers_[i] ? offers_[i]->granted : 0;
        // An offer paid twice before a scene change and once after it gives 2 + 1 = 3.
        return paidBefore_[i] + live;
    }

    void Check() {
        int total = 0;
        for (std::size_t i = 0; i < kOffers.size(); ++i) total += expected_.paid[i];
        // Not an equality, because a video whose owner went with its scene is watched but pays
        // nobody.
        EXPECT_LE(total, expected_.watched);
        if (!startedOnline_) {
            EXPECT_EQ(total, 0) << "nothing is paid in a run that started offline";
            EXPECT_EQ(world_.network.video.loads, 0);
            EXPECT_TRUE(world_.network.banners.empty());
        }
    }

    AdsWorld& world_;
    // A reference, so that the runs draw on from one stream; a copy would make every run repeat
    // the same steps.
    std::mt19937& random_;
    AdsManager* ads_ = nullptr;
    std::array<Ref<ProbeOffer>, kOffers.size()> offers_;
    std::array<int, kOffers.size()> paidBefore_{};
    Expected expected_;
    bool startedOnline_ = true;
    bool online_ = true;
};

TEST(AdsPropertyTest, EveryWatchedVideoPaysItsRequesterOnceWhateverTheOrderOfEvents) {
    // The fixed seed repeats the same sequences at each execution, so the number in the failure
    // message is enough to find the run again.
    std::mt19937 random(17);
    AdsWorld world;
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        RandomRun(world, random).Play();
        ASSERT_FALSE(::testing::Test::HasFailure()) << "sequence " << sequence;
    }
}

}  // namespace
}  // namespace stuntway::game
