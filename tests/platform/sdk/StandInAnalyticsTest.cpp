// The analytics stand-in: the dependency check's continuation on the main thread, and events
// in the local file only while collection is on.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/sdk/StandInAnalytics.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace stuntway::testing {
namespace {

class Analytics : public EngineFixture {
protected:
    // The clock is fixed so that the time written for an event can be compared exactly; a fraction
    // of .25 has an exact binary form. The check's result is handed to the engine's queue, which
    // is why the tests must run a frame to hear it.
    StandInAnalytics Make(DependencyStatus result = DependencyStatus::Available) {
        return StandInAnalytics({.dataFolder = dir_.path() / "data",
                                 .checkResult = result,
                                 .unixClock = [] { return 1766400000.25; }},
                                engine().Queue());
    }
    // A file that does not exist yields no lines, and a line that is not valid JSON makes parse
    // throw, which fails the test.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir_.path() / "data" / "analytics" / "events.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Waits for the worker, then runs the frame whose queue drain delivers the result.
    std::optional<DependencyStatus> Check(StandInAnalytics& analytics, std::thread::id* ranOn = nullptr) {
        // The callback writes to this local by reference, so it has to run before the function
        // returns. If the result never arrives, the empty optional compares unequal to every
        // status.
        std::optional<DependencyStatus> heard;
        analytics.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
            heard = status;
            if (ranOn) *ranOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(heard) << "the result never arrives inside the call";
        // Once the worker has finished, its result is already queued and a single frame delivers
        // it; without this wait the outcome would depend on thread timing.
        analytics.WaitForCheck();
        EXPECT_FALSE(heard) << "nor on the worker";
        RunFrames(1);
        return heard;
    }

    TempDir dir_;
};

TEST_F(Analytics, TheContinuationRunsOnTheMainThread) {
    auto analytics = Make();
    std::thread::id ranOn;
    EXPECT_EQ(Check(analytics, &ranOn), DependencyStatus::Available);
    // The test's own thread runs the frames, so it is the main thread here.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(Analytics, TheCheckReportsItsConfiguredReason) {
    for (const auto status :
         {DependencyStatus::UnavailableUpdateRequired, DependencyStatus::UnavailablePermission}) {
        auto analytics = Make(status);
        EXPECT_EQ(Check(analytics), status) << ToString(status);
    }
    EXPECT_EQ(ToString(DependencyStatus::UnavailableUpdateRequired), "UnavailableUpdateRequired");
}

TEST_F(Analytics, AFolderThatCannotBeMadeMakesTheServiceUnavailable) {
    // The stream is a temporary that closes at the end of this statement, so a plain file named
    // "data" exists before the service tries to make a folder there. The failure outranks the
    // configured result, which Make leaves at Available.
    std::ofstream(dir_.path() / "data") << "a file where the data folder should be";
    auto analytics = Make();
    EXPECT_EQ(Check(analytics), DependencyStatus::UnavailableMissing);
}

TEST_F(Analytics, EventsLandOnlyWhileCollectionIsOn) {
    auto analytics = Make();
    // Collection starts off, and events logged while it is off are discarded, not held back until
    // it is switched on. Switching it on again appends to the file, so the first recorded event
    // survives.
    analytics.LogEvent("before consent");
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("Game_Mode_1_Level_Start_No_1");
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("while off");
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("Game_Mode_1_Level_Complete_No_1");

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Game_Mode_1_Level_Start_No_1");
    EXPECT_EQ(lines[1]["event"], "Game_Mode_1_Level_Complete_No_1");
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 1766400000.25) << "Unix seconds with the fraction";
}

TEST_F(Analytics, NamesAreEscapedOneLineAnEvent) {
    auto analytics = Make();
    analytics.SetCollectionEnabled(true);
    // JSON writes the newline as an escape, so the event still takes one physical line and Lines
    // can read the file line by line.
    analytics.LogEvent("quote \" and\nnewline");
    // The byte 0xFF can never occur in UTF-8; it comes back as U+FFFD, whose three bytes are EF BF
    // BD. The space after \xff also ends the escape, as the b of "byte" would otherwise be read as
    // another hex digit.
    analytics.LogEvent(std::string_view("bad \xff byte"));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "quote \" and\nnewline");
    EXPECT_EQ(lines[1]["event"], "bad \xEF\xBF\xBD byte") << "not UTF-8: replaced, not thrown on";
}

// The log never grows past its cap: the newest events are in events.jsonl, the ones before
// them in events.jsonl.1, and older ones are gone.
TEST_F(Analytics, TheEventLogIsCappedAndRotatedKeepingOneOldFile) {
    constexpr std::uintmax_t kCap = 400;
    StandInAnalytics analytics({.dataFolder = dir_.path() / "data", .unixClock = [] { return 5.0; }, .maxFileBytes = kCap},
                               engine().Queue());
    analytics.SetCollectionEnabled(true);
    // A hundred lines of about 30 bytes come to some 3000 bytes, far more than two files of 400
    // can hold, so the log has to rotate several times.
    for (int i = 0; i < 100; ++i) analytics.LogEvent("event " + std::to_string(i));
    const auto folder = dir_.path() / "data" / "analytics";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
        EXPECT_LE(std::filesystem::file_size(e.path()), kCap) << e.path();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"events.jsonl", "events.jsonl.1"}));
    std::vector<int> kept;
    // The older file is read first, so the numbers should rise by one across the join between the
    // two files as well as within each.
    for (const char* name : {"events.jsonl.1", "events.jsonl"}) {
        std::ifstream in(folder / name);
        for (std::string line; std::getline(in, line);) {
            // The first six characters are "event ", so "event 42" gives 42.
            kept.push_back(std::stoi(nlohmann::json::parse(line)["event"].get<std::string>().substr(6)));
        }
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), 99);
    for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1) << "no gap, no repeat";
    EXPECT_GT(kept.size(), 10u) << "both files are nearly full";
}

TEST_F(Analytics, WithoutADataFolderNothingIsWritten) {
    StandInAnalytics analytics({}, engine().Queue());
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("nowhere");
    // An empty data folder means no event file at all, though collection is on, and the dependency
    // check still reports its default result.
    EXPECT_TRUE(analytics.EventFile().empty());
    EXPECT_EQ(Check(analytics), DependencyStatus::Available);
}

}  // namespace
}  // namespace stuntway::testing
