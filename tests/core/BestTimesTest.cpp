// The best-times record: its text, the rules it is read by, and the book that keeps the best
// run of each level.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "BestTimesTarget.h"
#include "core/BestTimes.h"
#include "core/Medals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/FuzzSeeds.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

namespace fs = std::filesystem;

TEST(BestTimesRecordTest, WrittenRecordReadsBackWithItsSplits) {
    const BestTimeTable table{{"present:0", {41.36f, {12.1f, 25.9f}}}, {"future:9", {300.5f, {}}}};
    const std::string text = WriteBestTimes(table);
    // The text is compared whole, so it also fixes the layout: levels in key order, future:9
    // before present:0 although the table names them the other way round, times in short form
    // (41.36), and an empty list where a run has no splits.
    EXPECT_EQ(text,
              R"({"version":1,"levels":{"future:9":{"seconds":300.5,"splits":[]},)"
              R"("present:0":{"seconds":41.36,"splits":[12.1,25.9]}}})");
    BestTimeTable read;
    EXPECT_TRUE(ReadBestTimes(text, read).Clean());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_FLOAT_EQ(read["present:0"].seconds, 41.36f);
    EXPECT_EQ(read["present:0"].splits, (std::vector<float>{12.1f, 25.9f}));
}

// Damage has two grades. Broken JSON, a version that is not the number 1, or levels that are not
// an object reject the whole text, with nothing kept and nothing counted as dropped. A bad level
// costs only itself.
TEST(BestTimesRecordTest, DamageLosesOnlyWhatIsDamaged) {
    struct Case {
        const char* text;
        bool parsed;
        std::vector<std::string> kept;
        std::size_t dropped;
    };
    // A missing "levels" reads as an empty record, but a missing "version" is refused. One bad
    // split drops its whole level: with splits [5,"x"] post:1 goes although its 20 seconds are
    // fine, and with post:2, which is an array, two are dropped.
    const Case cases[] = {
        {R"({"version":1,"levels":{"present:0":{"seconds":30}}})", true, {"present:0"}, 0},
        {R"({"version":1,"levels":{"present:0":{"seconds":30},"post:1":{"seconds":"fast"}}})", true, {"present:0"}, 1},
        {R"({"version":1,"levels":{"post:1":{"seconds":-4},"post:2":{"seconds":0},"post:3":{"seconds":8}}})", true,
         {"post:3"}, 2},
        {R"({"version":1,"levels":{"post:1":{"seconds":20,"splits":[5,"x"]},"post:2":[1]}})", true, {}, 2},
        {R"({"version":1,"levels":{"post:1":{"seconds":20,"splits":{}}}})", true, {}, 1},
        {R"({"version":1})", true, {}, 0},
        {R"({"version":1,"levels":[]})", false, {}, 0},
        {R"({"version":2,"levels":{"present:0":{"seconds":30}}})", false, {}, 0},
        {R"({"levels":{"present:0":{"seconds":30}}})", false, {}, 0},
        {R"({"version":"1","levels":{}})", false, {}, 0},
        {R"({"version":1,"levels":{"present:0":{"seconds":30})", false, {}, 0},
        {"", false, {}, 0},
    };
    for (const Case& c : cases) {
        BestTimeTable table;
        const BestTimesRead read = ReadBestTimes(c.text, table);
        EXPECT_EQ(read.Parsed(), c.parsed) << c.text;
        EXPECT_EQ(read.dropped.size(), c.dropped) << c.text;
        // A rejected text has dropped nothing, so an empty dropped list alone does not make a read
        // clean; it must have parsed as well.
        EXPECT_EQ(read.Clean(), c.parsed && c.dropped == 0) << c.text;
        std::vector<std::string> kept;
        for (const auto& [level, best] : table) kept.push_back(level);
        EXPECT_EQ(kept, c.kept) << c.text;
    }
}

TEST(BestTimesRecordTest, TheLogLineNamesEachLevelLeftOutAndWhy) {
    BestTimeTable table;
    const BestTimesRead read =
        ReadBestTimes(R"({"version":1,"levels":{"post:1":{"seconds":-4},"post:2":[1],"post:3":{"seconds":8}}})", table);
    EXPECT_EQ(read.Describe(), "left out post:1: \"seconds\" is not a time above 0; post:2: not an object");
}

TEST(BestTimesRecordTest, SeedsAndConformanceFilesKeepTheReadersInvariants) {
    const auto files = testing::FilesIn({testing::FuzzCorpus("best_times"), testing::TestDataDir() / "json"});
    for (const auto& file : files) {
        const auto bytes = testing::ReadBytes(file);
        EXPECT_EQ(fuzz::ReadBestTimesText(bytes.data(), bytes.size()), 0) << file;
    }
    // Without this count a missing or emptied folder would leave the loop with nothing to check,
    // and the test would still pass.
    EXPECT_GT(files.size(), 300u);
}

class BestTimeBookTest : public ::testing::Test {
protected:
    testing::TempDir dataDir;
    // This must stay below dataDir: members are initialised in order, and Open() reads
    // dataDir.path(). Destruction runs the other way, so the engine goes before its folder does.
    std::unique_ptr<Engine> engine = Open();

    std::unique_ptr<Engine> Open() {
        auto made = std::make_unique<Engine>(EngineConfig{.dataDir = dataDir.path()});
        // The settings sit on a file in the test's folder, which is how a second engine finds what
        // the first one saved.
        made->Settings().Open(dataDir.path() / StoredSettings::kFileName);
        return made;
    }
    // One engine at a time: the old one goes before the next is made.
    void Reopen() {
        // Assigning Open() directly would build the new engine while the old one still lived,
        // since the right-hand side is evaluated before the pointer lets go.
        engine.reset();
        engine = Open();
    }
    // The book is looked up on each call, so after Reopen() it is the new engine's.
    BestTimeBook& Book() { return BestTimeBook::Of(*engine); }
};

TEST_F(BestTimeBookTest, OnlyAFasterRunReplacesTheBestAndItOutlivesTheRun) {
    EXPECT_EQ(Book().Find("present:3"), nullptr);
    EXPECT_TRUE(Book().Offer("present:3", {50.0f, {20.0f}}));
    EXPECT_FALSE(Book().Offer("present:3", {50.0f, {19.0f}})) << "a tie is not a new best";
    EXPECT_FALSE(Book().Offer("present:3", {55.0f, {18.0f}}));
    EXPECT_TRUE(Book().Offer("present:4", {70.0f, {}}));
    EXPECT_TRUE(Book().Offer("present:3", {48.5f, {21.0f}}));
    {
        LogCapture log;
        EXPECT_FALSE(Book().Offer("present:3", {-1.0f, {}}));
        // A NaN answers false to every comparison, so testing for a time at or below 0 would not
        // catch it.
        EXPECT_FALSE(Book().Offer("present:3", {std::nanf(""), {}}));
        EXPECT_TRUE(log.Contains("not a race time", spdlog::level::err));
    }
    // The save has to succeed before Reopen(), because the new engine has only the file to read
    // from.
    ASSERT_TRUE(engine->Settings().Save());
    Reopen();
    const LevelBestTime* best = Book().Find("present:3");
    ASSERT_NE(best, nullptr);
    EXPECT_FLOAT_EQ(best->seconds, 48.5f);
    EXPECT_EQ(best->splits, std::vector<float>{21.0f});
    ASSERT_NE(Book().Find("present:4"), nullptr);
}

TEST_F(BestTimeBookTest, ADamagedRecordIsKeptAsideAndTheLevelsThatReadAreKept) {
    const std::string damaged = R"({"version":1,"levels":{"present:0":{"seconds":30},"post:1":{"seconds":null}}})";
    // The damaged text is stored before the first Book() call, so it is there when the record is
    // first read.
    engine->Settings().SetString(BestTimeBook::kKey, damaged);
    LogCapture log;
    ASSERT_NE(Book().Find("present:0"), nullptr);
    EXPECT_EQ(Book().Find("post:1"), nullptr);
    EXPECT_TRUE(log.Contains("post:1", spdlog::level::err));
    EXPECT_TRUE(log.Contains("kept aside", spdlog::level::err));
    std::size_t copies = 0;
    for (const auto& entry : fs::directory_iterator(dataDir.path())) {
        // Only the start of the copy's name is matched. The copy must hold the damaged text
        // unchanged, and the two lookups above must leave one copy, not one each.
        if (entry.path().filename().string().starts_with(std::string(BestTimeBook::kKey) + ".corrupt")) {
            ++copies;
            std::ifstream in(entry.path());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
        }
    }
    EXPECT_EQ(copies, 1u);
}

TEST_F(BestTimeBookTest, AnUnreadableRecordStartsEmptyAndIsNotWrittenOverUntilABest) {
    engine->Settings().SetString(BestTimeBook::kKey, "{not json");
    LogCapture log;
    EXPECT_EQ(Book().Find("present:0"), nullptr);
    EXPECT_TRUE(log.Contains("starting with no best times", spdlog::level::err));
    // Looking a level up does not write: the unreadable text is still the stored value after Find
    // has returned nullptr.
    EXPECT_EQ(engine->Settings().GetString(BestTimeBook::kKey), "{not json");
}

TEST(MedalsTest, ATimeEarnsTheBestMedalItIsWithin) {
    const MedalTimes times{.gold = 40.0f, .silver = 50.0f, .bronze = 60.0f};
    // Limits are inclusive, so 40 is still gold and 40.01 is silver. Zero, negative and NaN times
    // earn nothing; a bare "at most gold" test would hand gold to 0 and -3.
    const std::pair<float, Medal> cases[] = {
        {12.0f, Medal::Gold},   {40.0f, Medal::Gold},     {40.01f, Medal::Silver}, {50.0f, Medal::Silver},
        {59.99f, Medal::Bronze}, {60.0f, Medal::Bronze},  {60.01f, Medal::None},   {0.0f, Medal::None},
        {-3.0f, Medal::None},   {std::nanf(""), Medal::None},
    };
    for (const auto& [seconds, medal] : cases) EXPECT_EQ(MedalFor(seconds, times), medal) << seconds;
}

TEST(MedalsTest, AutopilotTimesLeaveRoomUnderTheCountdown) {
    const auto times = MedalTimesFromAutopilot(22.8f, 50.0f);
    ASSERT_TRUE(times);
    // For an autopilot time of 22.8 and a countdown of 50, gold must fall between 22.8 and 26.22
    // and bronze between 35 and 47.5, with silver strictly between the two.
    EXPECT_GT(times->gold, 22.8f);
    EXPECT_LT(times->gold, 22.8f * 1.15f);
    EXPECT_LT(times->silver, times->bronze);
    EXPECT_GT(times->silver, times->gold);
    EXPECT_LT(times->bronze, 50.0f * 0.95f);
    EXPECT_GT(times->bronze, 50.0f * 0.7f);
    EXPECT_TRUE(times->FitLimit(50.0f));
    EXPECT_EQ(MedalFor(22.8f, *times), Medal::Gold) << "the autopilot's own time earns gold";
    EXPECT_FALSE(MedalTimesFromAutopilot(48.0f, 50.0f)) << "no room between the autopilot and the countdown";
    EXPECT_FALSE(MedalTimesFromAutopilot(0.0f, 50.0f));
    EXPECT_TRUE(DerivedMedalTimes(90.0f).FitLimit(90.0f));
}

TEST(MedalsTest, RaceTimesShowMinutesSecondsAndHundredths) {
    // The time is rounded to hundredths before it is split into minutes, so 59.999 shows 1:00.00
    // and not 0:60.00. 0.004 is still a time and shows 0:00.00, while 0 itself gets the dashes.
    // 5999.99 is the last to fit two minute digits; from 6000 on the dashes return.
    const std::pair<float, const char*> cases[] = {
        {41.361f, "0:41.36"}, {59.999f, "1:00.00"}, {125.5f, "2:05.50"}, {0.004f, "0:00.00"},
        {0.0f, "-:--.--"},    {-2.0f, "-:--.--"},   {1e9f, "-:--.--"},     {5999.99f, "99:59.99"},
        {6000.0f, "-:--.--"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatRaceTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace stuntway::game
