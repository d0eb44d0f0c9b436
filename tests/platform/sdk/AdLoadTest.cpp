// Loads of the stand-in network: outcomes, latency on real time, and events that arrive only
// through the main-thread queue in later frames.
#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace stuntway::testing {
namespace {

class AdLoad : public AdsFixture {};

TEST_F(AdLoad, EventsArriveInALaterFrameOnTheMainThread) {
    RewardedVideo& video = Network().SharedRewardedVideo();
    Record(video);
    const auto mainThread = std::this_thread::get_id();
    // A default thread id stands for no thread at all, so the comparison at the end also fails if
    // the handler never ran.
    std::thread::id heardOn;
    auto probe = video.Loaded.Subscribe([&] { heardOn = std::this_thread::get_id(); });

    video.Load({}, "test-rewarded");
    EXPECT_TRUE(events_.empty()) << "never inside the caller's own call";
    // The first frame finishes the load and queues its outcome, and the second one drains the
    // queue and raises the event. Tests that need a delivered outcome therefore run at least two
    // frames after a load without latency.
    RunFrames(1);
    EXPECT_TRUE(events_.empty()) << "the outcome is queued for the next frame's drain";
    RunFrames(1);
    EXPECT_EQ(events_, std::vector<std::string>{"loaded"});
    EXPECT_EQ(heardOn, mainThread);
    EXPECT_TRUE(video.IsLoaded());
}

TEST_F(AdLoad, LatencyRunsOnRealTimeEvenWhenGameTimeStops) {
    Network().Configure({.loadLatencySeconds = 2.0});
    // With the scale at 0 game time stands still, so a load that counted it would never finish.
    Time::SetScale(0.0f);
    auto ad = Network().CreateInterstitial("test-interstitial");
    Record(*ad);
    ad->Load({});
    // The two runs stand on either side of the 2 second latency: 1.9 falls short of it, and 1.9 +
    // 0.2 = 2.1 is past it.
    RunFor(1.9);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(ad->IsLoaded());
    RunFor(0.2);
    EXPECT_EQ(events_, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
}

// One row of the table below. The expected list holds one entry for each of the three loads the
// test makes, in order, and must not be empty because the test reads its last entry.
struct OutcomeCase {
    const char* name;
    StandInAdSettings settings;
    bool online;
    const char* unitId;
    std::vector<std::string> expected;
};

// AdLoad already brings in the gtest base class, so the parameter comes from WithParamInterface;
// TestWithParam would add that base a second time.
class AdLoadOutcome : public AdLoad, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdLoadOutcome, ThreeLoadsInARow) {
    const OutcomeCase& c = GetParam();
    Network().Configure(c.settings);
    SetOnline(c.online);
    RewardedVideo& video = Network().SharedRewardedVideo();
    Record(video);
    for (int i = 0; i < 3; ++i) {
        video.Load({}, c.unitId);
        // Two frames are enough because each case sets the latency to 0. A case with a real delay
        // would still be loading when the next call came.
        RunFrames(2);
    }
    EXPECT_EQ(events_, c.expected);
    // The last outcome decides the state: an advert whose final load failed must not report itself
    // as loaded.
    EXPECT_EQ(video.IsLoaded(), c.expected.back() == "loaded");
    EXPECT_EQ(Network().PendingLoads(), 0u);
}

const std::vector<std::string> kThreeFills{"loaded", "loaded", "loaded"};
const std::vector<std::string> kThreeNoFills{"failed: no fill", "failed: no fill", "failed: no fill"};
const std::vector<std::string> kOffline{"failed: network not reachable", "failed: network not reachable",
                                        "failed: network not reachable"};

// The fill sequence is used up before the rate counts. With {false, true} and a rate of 1.0, the
// first load gets no fill, the second is filled by the sequence and the third by the rate. An
// unreachable network is reported ahead of a forced failure. The lambda turns the case name into
// part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdLoadOutcome,
    ::testing::Values(
        OutcomeCase{"Filled", {.loadLatencySeconds = 0.0}, true, "test-rewarded", kThreeFills},
        OutcomeCase{"NoFillAtRateZero",
                    {.fillRate = 0.0, .loadLatencySeconds = 0.0},
                    true,
                    "test-rewarded",
                    kThreeNoFills},
        OutcomeCase{"FillSequenceThenRate",
                    {.fillRate = 1.0, .fillSequence = {false, true}, .loadLatencySeconds = 0.0},
                    true,
                    "test-rewarded",
                    {"failed: no fill", "loaded", "loaded"}},
        OutcomeCase{"ForcedFailure",
                    {.loadLatencySeconds = 0.0, .forcedFailure = "internal error"},
                    true,
                    "test-rewarded",
                    {"failed: internal error", "failed: internal error", "failed: internal error"}},
        OutcomeCase{"Offline", {.loadLatencySeconds = 0.0}, false, "test-rewarded", kOffline},
        OutcomeCase{"OfflineBeatsForcedFailure",
                    {.loadLatencySeconds = 0.0, .forcedFailure = "internal error"},
                    false,
                    "test-rewarded",
                    kOffline},
        OutcomeCase{"NoUnitId",
                    {.loadLatencySeconds = 0.0},
                    true,
                    "",
                    {"failed: no advert unit id", "failed: no advert unit id", "failed: no advert unit id"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdLoad, ANetworkThatDropsDuringTheLoadFailsIt) {
    Network().Configure({.loadLatencySeconds = 1.0});
    auto ad = Network().CreateInterstitial("test-interstitial");
    Record(*ad);
    ad->Load({});
    RunFor(0.5);
    // The network is up when the load starts and down before its 1 second is over. The load must
    // fail at the end, so checking the network just once, when Load is called, would not do.
    SetOnline(false);
    RunFor(0.6);
    EXPECT_EQ(events_, std::vector<std::string>{"failed: network not reachable"});
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdLoad, ASecondLoadWhileOneIsUnderWayIsIgnored) {
    Network().Configure({.loadLatencySeconds = 1.0});
    auto ad = Network().CreateInterstitial("test-interstitial");
    Record(*ad);
    ad->Load({});
    // The latency keeps the first load open at this point. The second call neither adds a pending
    // load nor raises an event of its own, so a single "loaded" arrives.
    ad->Load({});
    EXPECT_EQ(Network().PendingLoads(), 1u);
    RunFor(1.1);
    EXPECT_EQ(events_, std::vector<std::string>{"loaded"});
}

TEST_F(AdLoad, AnAdvertDestroyedDuringItsLoadHearsNothing) {
    Network().Configure({.loadLatencySeconds = 0.5});
    auto ad = Network().CreateInterstitial("test-interstitial");
    Record(*ad);
    ad->Load({});
    // The advert goes away with its load still open. Running 1 second passes the 0.5 second
    // latency, so a load that was still kept would finish in that time and reach for a destroyed
    // advert.
    ad.reset();
    RunFor(1.0);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(Network().PendingLoads(), 0u);
}

TEST_F(AdLoad, AFillRateGivesTheSameOutcomesForTheSameSeed) {
    const StandInAdSettings settings{.fillRate = 0.5, .seed = 7, .loadLatencySeconds = 0.0};
    auto ad = Network().CreateInterstitial("test-interstitial");
    Record(*ad);
    // Configuring again with the same seed starts the draws over, which is what makes a second run
    // comparable. The list is cleared first and returned as a copy, so the next run does not alter
    // the first result.
    auto run = [&] {
        events_.clear();
        Network().Configure(settings);
        for (int i = 0; i < 20; ++i) {
            ad->Load({});
            RunFrames(2);
        }
        return events_;
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
    // Twenty equal outcomes would also match between the runs, so both kinds must occur to show
    // that the rate really draws.
    EXPECT_NE(std::count(first.begin(), first.end(), "loaded"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "failed: no fill"), 0);
}

TEST_F(AdLoad, TheRunningEnginesNetworkIsFoundByItsInterface) {
    // The lookup names the interface and not the concrete class, and it must give the very object
    // that the fixture uses.
    EXPECT_EQ(engine().GetSystem<AdNetwork>(), &Network());
}

TEST_F(AdLoad, BadSettingsAreBroughtIntoRange) {
    LogCapture log;
    // Each value is pulled to the nearest end of its range: 3.0 becomes 1.0 and -1.0 becomes 0.0.
    // The warning quotes the value as it was given, not the corrected one.
    Network().Configure({.fillRate = 3.0, .loadLatencySeconds = -1.0});
    EXPECT_DOUBLE_EQ(Network().Settings().fillRate, 1.0);
    EXPECT_DOUBLE_EQ(Network().Settings().loadLatencySeconds, 0.0);
    EXPECT_TRUE(log.Contains("fill rate 3", spdlog::level::warn));
}

}  // namespace
}  // namespace stuntway::testing
