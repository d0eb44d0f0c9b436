/*
 * Runs analytics start-up through whole program launches and checks when collection is switched
 * on. The dependency check answers through the engine's queue, and a later frame turns that answer
 * and the stored consent into a decision. Consent therefore has to be in the settings before that
 * frame, or it waits for the next launch. Outcomes are read from the analytics object, the log and
 * a static flag. The plugin tests at the end use a static flag too, so each launch or test clears
 * its flag first.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/sdk/StandInAnalytics.h"
#include "services/Analytics.h"
#include "services/FireBaseInitialization.h"
#include "services/PluginsInitialization.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

// A file that is missing or cannot be opened gives an empty list, since the first getline fails,
// so callers have to check the size before indexing.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One launch of the program on a data folder: an engine, the analytics stand-in and a start-up
// object carrying the analytics start-up. The stand-in checks on a worker thread; Frames()
// waits for that check before each frame, so each step lands in a known frame.
class Launch {
public:
    explicit Launch(const std::filesystem::path& dataDir,
                    DependencyStatus status = DependencyStatus::Available)
        : engine_({.dataDir = dataDir}) {
        // The flag is static and outlives an engine. Without this reset the second launch would
        // begin with the true left by the first.
        FireBaseInitialization::firebaseInitialized = false;
        auto local = std::make_unique<StandInAnalytics>(
            StandInAnalyticsSettings{.dataFolder = dataDir, .checkResult = status}, engine_.Queue());
        // Taken before the move, which leaves local null. The pointer does not own the object.
        analytics_ = local.get();
        // Installed before the start-up component exists, so the component cannot look for
        // analytics and find none.
        Analytics::Of(engine_).Install(std::move(local));
        startup_ = &SceneObject::Create("Start-up").AddComponent<FireBaseInitialization>();
    }
    Engine& engine() { return engine_; }
    StandInAnalytics& analytics() { return *analytics_; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            analytics_->WaitForCheck();
            engine_.RunFrame();
        }
    }
    FireBaseInitialization& startup() { return *startup_; }

private:
    Engine engine_;
    StandInAnalytics* analytics_;
    // Not owned. A test that destroys the start-up object must not call startup() afterwards.
    FireBaseInitialization* startup_;
};

TEST(AnalyticsStartTest, TheCheckAnswersInALaterFrameAndCollectionFollowsTheStoredConsent) {
    testing::TempDir dir;
    {
        // The inner block shuts this engine down before the next one opens the same folder, so the
        // consent has to travel through the stored settings.
        Launch first(dir.path());
        first.Frames(1);
        EXPECT_FALSE(FireBaseInitialization::firebaseInitialized)
            << "nothing else happens in the first frame";
        first.Frames(1);
        EXPECT_TRUE(FireBaseInitialization::firebaseInitialized);
        EXPECT_EQ(first.startup().Status(), DependencyStatus::Available);
        EXPECT_FALSE(first.analytics().CollectionEnabled()) << "no consent stored at the check";
        first.engine().Settings().SetInt("UserConsent", 1);
        // Logged while collection is off, so it must leave no line. The count of exactly one line
        // at the end of the test covers this event too.
        GameAnalytics().LogEvent("Game_Mode_1_Level_Start_No_1");
        first.Frames(1);
        EXPECT_FALSE(first.analytics().CollectionEnabled()) << "agreeing later counts from the next run";
    }
    Launch second(dir.path());
    LogCapture log;
    // Both lines come on every start, so they sit below the default log level.
    Log().set_level(spdlog::level::debug);
    second.Frames(2);
    // Put back before the checks, because the logger is shared and the debug level would carry
    // over into later tests.
    Log().set_level(spdlog::level::info);
    EXPECT_TRUE(second.analytics().CollectionEnabled());
    EXPECT_TRUE(log.Contains("Enabling data collection.", spdlog::level::debug));
    EXPECT_TRUE(log.Contains("Set user properties.", spdlog::level::debug));
    EXPECT_FALSE(log.Contains("Set user properties.", spdlog::level::info)) << "not at the default level";
    GameAnalytics().LogEvent("Game_Mode_3_Level_Fail_No_1");
    const auto lines = Lines(dir.path() / "analytics" / "events.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // The time differs on each run, so the text before and after it is compared separately.
    EXPECT_TRUE(lines[0].starts_with(R"({"time":)")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(R"(,"event":"Game_Mode_3_Level_Fail_No_1"})")) << lines[0];
}

TEST(AnalyticsStartTest, AnUnavailableServiceLeavesAnalyticsOffWithOneErrorLine) {
    testing::TempDir dir;
    Launch launch(dir.path(), DependencyStatus::UnavailableMissing);
    // With consent given, the failed check is the one reason left for collection to stay off.
    launch.engine().Settings().SetInt("UserConsent", 1);
    LogCapture log;
    launch.Frames(3);
    EXPECT_FALSE(FireBaseInitialization::firebaseInitialized);
    EXPECT_FALSE(launch.analytics().CollectionEnabled());
    EXPECT_EQ(launch.startup().Status(), DependencyStatus::UnavailableMissing);
    std::size_t errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == spdlog::level::err;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(log.Contains("UnavailableMissing", spdlog::level::err));
}

TEST(AnalyticsStartTest, TheDecisionIsMadeEvenWhenTheStartUpSceneIsGone) {
    testing::TempDir dir;
    Launch launch(dir.path());
    launch.engine().Settings().SetInt("UserConsent", 1);
    launch.Frames(1);
    // One frame has run, so the answer is still to come. It must be handled although the component
    // that was waiting for it has gone.
    Component::Destroy(launch.startup().Object());
    launch.Frames(2);
    EXPECT_TRUE(launch.analytics().CollectionEnabled());
}

class PluginFlagsTest : public testing::EngineFixture {};

TEST_F(PluginFlagsTest, AdvertsAreAllowedFromTheFirstFrameOn) {
    PluginsInitialization::isPluginInitialized = false;
    Make("Plugins").AddComponent<PluginsInitialization>();
    EXPECT_FALSE(PluginsInitialization::isPluginInitialized);
    RunFrames(1);
    EXPECT_TRUE(PluginsInitialization::isPluginInitialized);
}

TEST_F(PluginFlagsTest, TheInitialisationHandlerSetsTheFlagAndSaysSo) {
    PluginsInitialization::isPluginInitialized = false;
    auto& plugins = Make("Plugins").AddComponent<PluginsInitialization>();
    LogCapture log;
    // No frame runs here, so the flag can come only from the handler and not from the first-frame
    // path tested above.
    plugins.InitializationHandler();
    EXPECT_TRUE(PluginsInitialization::isPluginInitialized);
    EXPECT_TRUE(log.Contains("Plugins Initialized Successfully.....!!!"));
}

}  // namespace
}  // namespace stuntway::game
