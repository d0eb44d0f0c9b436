// A headless run is a pure function of its inputs: the same script on a fresh data folder gives
// the same trace and the same saved files on every run, however loaded the machine is. The
// machine is loaded here by busy threads of the test's own while the program walks from first
// launch into a level and through its finish; the tree dumped at the end (the countdown's
// text among it) shows any frame that fell differently. The network is on, so the adverts'
// loads and overlays (the garage's cross-promotion, closed at once) are part of the walk.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/ScriptedWalks.h"

namespace stuntway {
namespace {

const std::string kWalk = testing::IntoTheFirstLevelFor(80);

// Keeps every core busy until it goes out of scope.
class BusyThreads {
public:
    BusyThreads() {
        const unsigned count = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i) {
            threads_.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
            });
        }
    }
    ~BusyThreads() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct WalkResult {
    testing::ProgramResult program;
    std::string settings;
};

WalkResult WalkOnce() {
    testing::TempDir dataDir;
    const auto script = dataDir.path() / "walk.txt";
    std::ofstream(script) << kWalk;
    WalkResult run;
    run.program = testing::RunProgram(STUNTWAY_PROGRAM, {"--headless", "--online", "--autopilot", "--trace", "--dump-tree", "--data-dir",
                                                         dataDir.path().string(), "--script", script.string()});
    run.settings = ReadFile(dataDir.path() / "settings.json");
    return run;
}

TEST(ReproducibleRunTest, AScriptedWalkGivesTheSameTraceAndSaveUnderLoad) {
    const WalkResult quiet = WalkOnce();
    ASSERT_EQ(quiet.program.exitCode, 0) << quiet.program.output;
    ASSERT_NE(quiet.program.output.find("event: LevelCompleteEvent"), std::string::npos) << quiet.program.output;
    ASSERT_FALSE(quiet.settings.empty());

    BusyThreads load;
    for (int i = 0; i < 2; ++i) {
        const WalkResult busy = WalkOnce();
        EXPECT_EQ(busy.program.exitCode, 0);
        EXPECT_EQ(busy.program.output, quiet.program.output) << "run " << i << " under load";
        EXPECT_EQ(busy.settings, quiet.settings) << "run " << i << " under load";
    }
}

}  // namespace
}  // namespace stuntway
