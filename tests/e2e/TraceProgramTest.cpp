// What --trace shows of real runs: the rides of a level, the daily chest and a doubled reward,
// each event in the order it happened and each payment with the wallet after it.
#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "support/ProgramFixture.h"
#include "support/ScriptedWalks.h"

namespace stuntway {
namespace {

// The event lines of a run's output, without "event: ".
std::vector<std::string> Events(const std::string& output) {
    std::vector<std::string> events;
    std::istringstream lines(output);
    // Only lines that begin with the prefix count, so the rest of the program's output falls away.
    // The prefix is seven characters long: "event: OnClaimReward 0" is kept as "OnClaimReward 0".
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("event: ")) events.push_back(line.substr(7));
    }
    return events;
}

// An event is a name followed by its values, parted by spaces. Without a space, find gives npos
// and the whole event is the name.
std::string Name(const std::string& event) { return event.substr(0, event.find(' ')); }

// True when `names` occur among the events in this order (others may come between).
bool InOrder(const std::vector<std::string>& events, const std::vector<std::string>& names) {
    // `next` counts the names matched so far and moves on only at a match, so one pass is enough.
    // A name listed twice needs two separate events, and an empty list is always in order.
    std::size_t next = 0;
    for (const std::string& event : events) {
        if (next < names.size() && Name(event) == names[next]) ++next;
    }
    return next == names.size();
}

struct Payment {
    std::string reward;
    long amount = 0;
    long wallet = 0;
};

// Reads each RewardPaid event as reward, amount and wallet, in that order, and keeps the payments
// in the order they were traced.
std::vector<Payment> Payments(const std::vector<std::string>& events) {
    std::vector<Payment> paid;
    for (const std::string& event : events) {
        if (Name(event) != "RewardPaid") continue;
        std::istringstream words(event.substr(event.find(' ') + 1));
        // A fresh Payment for each event, so values that cannot be read stay zero and fail the
        // tests' checks for a positive amount.
        Payment p;
        words >> p.reward >> p.amount >> p.wallet;
        paid.push_back(p);
    }
    return paid;
}

std::string Joined(const std::vector<std::string>& events) {
    std::string text;
    for (const std::string& e : events) text += e + "\n";
    return text;
}

using testing::kIntoTheFirstLevel;

class TraceProgramTest : public testing::ProgramFixture {};

TEST_F(TraceProgramTest, ALevelWithACoasterAndAJumpTracesBothRidesAndTheRace) {
    const auto run = Run({"--headless", "--autopilot", "--trace", "--level", "present:3"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto events = Events(run.output);
    EXPECT_TRUE(InOrder(events, {"AiCarStart", "GameStartEvent", "CoasterStart", "CoasterEnd", "CheckpointSplit",
                                 "PlatformBreak", "JumpFxStart", "JumpFxStop", "NewBestTime", "LevelCompleteEvent",
                                 "RewardPaid"}))
        << Joined(events);
    const auto paid = Payments(events);
    // This has to stop the test on failure, since the lines below index the first payment.
    ASSERT_EQ(paid.size(), 1u) << Joined(events);
    EXPECT_EQ(paid[0].reward, "LevelReward");
    EXPECT_GT(paid[0].amount, 0);
    EXPECT_EQ(paid[0].wallet, paid[0].amount) << "a fresh wallet holds the level's reward alone";
}

TEST_F(TraceProgramTest, TheDailyChestTracesTheClaimedDayAndItsPayment) {
    const auto run = Run({"--headless", "--trace", "--script",
                          WriteScript("at 1 tap Accept\nat 3 tap Daily Reward\nat 4 tap Tap Button\nat 4.5 quit\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto events = Events(run.output);
    EXPECT_TRUE(InOrder(events, {"OnClaimReward", "RewardPaid"})) << Joined(events);
    // Compares the whole event, value included, where InOrder looks at names alone.
    EXPECT_NE(std::find(events.begin(), events.end(), "OnClaimReward 0"), events.end()) << Joined(events);
    const auto paid = Payments(events);
    ASSERT_EQ(paid.size(), 1u) << Joined(events);
    EXPECT_EQ(paid[0].reward, "DailyReward");
    EXPECT_GT(paid[0].amount, 0);
    EXPECT_EQ(paid[0].wallet, paid[0].amount);
}

TEST_F(TraceProgramTest, AWatchedDoubleRewardPaysTheLevelsRewardAgainOnTopOfTheWallet) {
    const auto run = Run({"--headless", "--online", "--autopilot", "--trace", "--script",
                          WriteScript(std::string(kIntoTheFirstLevel) + "at 45 tap WatchDoubleReward\nat 60 quit\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto events = Events(run.output);
    // RewardPaid stands here twice, so a second payment must come after OfferWatched; the level's
    // own payment cannot serve for both.
    EXPECT_TRUE(InOrder(events, {"LevelCompleteEvent", "RewardPaid", "OfferShown", "AdShown", "OfferWatched",
                                 "RewardPaid"}))
        << Joined(events);
    EXPECT_NE(std::find(events.begin(), events.end(), "OfferWatched DoubleReward"), events.end()) << Joined(events);
    const auto paid = Payments(events);
    ASSERT_EQ(paid.size(), 2u) << Joined(events);
    EXPECT_EQ(paid[0].reward, "LevelReward");
    EXPECT_EQ(paid[1].reward, "DoubleReward");
    EXPECT_EQ(paid[1].amount, paid[0].amount);
    // The wallet is the balance after the payment: a level reward of 500 into an empty wallet
    // traces 500 and 500, and its doubling then traces 500 and 1000.
    EXPECT_EQ(paid[1].wallet, paid[0].wallet + paid[1].amount);
}

}  // namespace
}  // namespace stuntway
