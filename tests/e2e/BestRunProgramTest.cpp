// The best run of a level across program runs: its time in the stored settings, its ghost in the
// data folder, and the level-complete panel that tells the player how the run compares.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/ProgramFixture.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

// "0:22.90", as the panel writes a race time.
std::string RaceTime(double seconds) {
    // Rounds to whole hundredths once, before splitting, so a carry reaches the seconds and
    // minutes. 22.897 becomes 2290 and prints as 0:22.90; 59.999 becomes 6000 and prints as
    // 1:00.00 instead of a stray 60 in the seconds.
    const long hundredths = std::lround(seconds * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
    return text;
}

// The helpers read and edit the files that a launch leaves under dataDir, so a test can chain
// launches and change what is stored between them. PlayLevel passes the same arguments each time,
// which makes the stored best time the one thing that separates a record from an ordinary run.
class BestRunProgramTest : public testing::ProgramFixture {
protected:
    testing::ProgramResult PlayLevel() {
        return Run({"--headless", "--level", "present:1", "--autopilot", "--dump-tree"});
    }
    fs::path Ghost() const { return dataDir.path() / "ghosts" / "present-01.ghost"; }
    // Binary mode keeps ghost comparisons byte for byte. A file that cannot be opened reads as an
    // empty string, so check that it exists before comparing two reads; for the settings, the
    // empty text makes the JSON parse throw.
    std::string Bytes(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    nlohmann::json Settings() const { return nlohmann::json::parse(Bytes(dataDir.path() / "settings.json")); }
    // The best times are JSON text held in a string value inside the settings JSON, so they need a
    // second parse.
    nlohmann::json BestTimes() const {
        return nlohmann::json::parse(Settings()["values"]["BEST_TIMES_PREF"]["string"].get<std::string>());
    }
    // Needs the settings of an earlier run. The edited object goes back as dumped text, not as
    // nested JSON, to keep the form BestTimes reads. The temporary stream closes at the end of its
    // statement, so the file is complete before the next launch.
    void SetBestTime(double seconds) {
        nlohmann::json settings = Settings();
        nlohmann::json best = BestTimes();
        best["levels"]["present:1"]["seconds"] = seconds;
        settings["values"]["BEST_TIMES_PREF"]["string"] = best.dump();
        std::ofstream(dataDir.path() / "settings.json", std::ios::trunc) << settings.dump();
    }
};

TEST_F(BestRunProgramTest, OnlyAFasterRunReplacesTheBestTimeAndItsGhost) {
    const auto first = PlayLevel();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Best Value [RectTransform, Text] \"NEW BEST!\""), std::string::npos)
        << first.output;
    EXPECT_NE(first.output.find("Medal Value [RectTransform, Text] \"GOLD\""), std::string::npos)
        << "the autopilot's time earns gold";
    const double best = BestTimes()["levels"]["present:1"]["seconds"].get<double>();
    EXPECT_GT(best, 10.0);
    ASSERT_TRUE(fs::exists(Ghost()));
    // Taken before the second launch, which could overwrite the file.
    const std::string ghost = Bytes(Ghost());

    // The same inputs drive the same run: as fast, not faster.
    const auto second = PlayLevel();
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("NEW BEST"), std::string::npos) << second.output;
    // The panel shows the race time, and the best time standing beside it.
    const std::string shown = "[RectTransform, Text] \"" + RaceTime(best) + "\"";
    EXPECT_NE(second.output.find("Time Value " + shown), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("Best Value " + shown), std::string::npos) << second.output;
    EXPECT_EQ(BestTimes()["levels"]["present:1"]["seconds"].get<double>(), best);
    EXPECT_EQ(Bytes(Ghost()), ghost) << "a run that is not faster keeps the ghost";

    // Makes the stored record slower rather than the run faster: with a best of 22.9 the file now
    // says 27.9, and the same autopilot run beats it. The time stored afterwards must equal the
    // first one exactly.
    SetBestTime(best + 5.0);
    const auto faster = PlayLevel();
    ASSERT_EQ(faster.exitCode, 0) << faster.output;
    EXPECT_NE(faster.output.find("\"NEW BEST!\""), std::string::npos) << faster.output;
    EXPECT_EQ(BestTimes()["levels"]["present:1"]["seconds"].get<double>(), best);
}

TEST_F(BestRunProgramTest, ADamagedGhostIsIgnoredWithALogLineAndTheLevelStillPlays) {
    // No launch has made the folder yet, and an output stream does not create missing folders.
    fs::create_directories(Ghost().parent_path());
    std::ofstream(Ghost(), std::ios::binary) << "SWGH this is not a ghost";
    const auto run = PlayLevel();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("result: completed present:1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ghosts/present-01.ghost ignored"), std::string::npos) << run.output;
    // The damaged file also starts with SWGH, so this only shows that a ghost is there; the
    // missing junk text below is what proves it was rewritten.
    EXPECT_NE(Bytes(Ghost()).find("SWGH"), std::string::npos);
    EXPECT_EQ(Bytes(Ghost()).find("not a ghost"), std::string::npos) << "the first best run replaced it";
}

}  // namespace
}  // namespace stuntway
