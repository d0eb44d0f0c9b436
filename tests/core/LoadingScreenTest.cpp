/*
 * Drives the loading screen through scene loads and checks when its panel shows, how fast its bar
 * fills and which scene ends up active. The fixture registers a plain start scene and a target
 * scene whose preparation waits on a signal, so a test can stop a load at half way and watch the
 * bar. A watcher kept across scenes samples the panel, the scene and the fill each frame, and the
 * samples are judged in order once the load is over. The last test checks the bar's smoothing
 * function on its own.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "core/GameAssets.h"
#include "core/LoadingScreen.h"
#include "core/SceneLoadRoutine.h"
#include "core/TestPrefabs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace stuntway::game {
namespace {

// The signals between a test and a held preparation; shared, so a worker never outlives them.
struct Hold {
    testing::Signal reported;  // half way, waiting to be released
    testing::Signal release;
};

// A scene whose off-thread part stays at half way until the test lets it finish.
class HeldBuilder : public SceneBuilder {
public:
    explicit HeldBuilder(std::shared_ptr<Hold> hold) : hold_(std::move(hold)) {}
    void Prepare(LoadProgress& progress) override {
        progress.Report(0.5f);
        // Set after the report, so a test woken by this signal knows that half the progress has
        // been handed over.
        hold_->reported.Set();
        (void)hold_->release.Wait();  // the ceiling only keeps a failed test from hanging
        progress.Report(1.0f);
    }
    void Build(Scene&) override { SceneObject::Create("Target content"); }

private:
    std::shared_ptr<Hold> hold_;
};

// Records, every frame, whether the panel shows and which scene is active.
class Watcher : public Component {
public:
    struct Sample {
        bool panelShown;
        std::string scene;
        float fill;
    };
    Ref<SceneObject> panel;
    Ref<Image> bar;
    std::vector<Sample> samples;
    // Reads through panel and bar without a check, so a test must set both before it runs the next
    // frame.
    void OnLateFrame() override {
        samples.push_back(
            {panel->ActiveSelf(), Engine::Current().Scenes().ActiveScene().Name(), bar->FillAmount()});
    }
};

class LoadingScreenTest : public testing::EngineFixture {
protected:
    LoadingScreenTest() {
        test::RegisterCorePrefabs(engine(), GameAssets::Of(engine()).Progress());
        engine().Scenes().Register("Start", [](Scene&) { SceneObject::Create("Start content"); });
        // The factory reads hold_ when a load starts, so each builder waits on the same signals
        // the test sets.
        engine().Scenes().Register("Target",
                                   [this] { return std::make_unique<HeldBuilder>(hold_); });
        // The bar follows a worker that reports as it goes, as in a windowed run; headless
        // loads would jump from 0 to 0.9 at the first frame boundary.
        engine().Scenes().SetWaitForPreparation(false);
        engine().Scenes().LoadScene("Start");
        RunFrames(1);
    }
    // A worker may still wait in Prepare, so it is released before the engine goes. The engine
    // belongs to the base class and would otherwise outlive hold_, which the registered factory
    // reads through this.
    ~LoadingScreenTest() override {
        hold_->release.Set();
        engine_.reset();
    }

    std::shared_ptr<Hold> hold_ = std::make_shared<Hold>();
};

TEST_F(LoadingScreenTest, MadeOnceFromThePrefabAndKeptAcrossScenes) {
    LoadingScreen* first = LoadingScreen::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadingScreen::Instance(), first);
    EXPECT_TRUE(first->Object().IsPersistent());
    EXPECT_FALSE(first->Object().Child(0)->ActiveSelf()) << "the panel is hidden while no load runs";
    hold_->release.Set();
    first->LoadScene("Target");
    ASSERT_TRUE(RunUntilWithin([] { return SceneObject::Find("Target content") != nullptr; }));
    EXPECT_EQ(LoadingScreen::Instance(), first);
}

TEST_F(LoadingScreenTest, ThePanelHidesOnlyOnceTheTargetSceneIsActive) {
    LoadingScreen& screen = *LoadingScreen::Instance();
    auto& watcher = SceneObject::Create("Watcher").AddComponent<Watcher>();
    // Without this the watcher would go with the start scene and take no sample of the target.
    watcher.Object().MarkPersistent();
    watcher.panel = screen.Object().Child(0);
    watcher.bar = screen.loadingImage;
    // A leftover fill, so the check on start fails if LoadScene does not put the bar back.
    screen.loadingImage->SetFillAmount(0.7f);
    screen.LoadScene("Target");
    EXPECT_TRUE(screen.Object().Child(0)->ActiveSelf());
    // The bar starts again from nothing; a worker quick to report may already have moved it one
    // step in the same call.
    const float start = screen.loadingImage->FillAmount();
    EXPECT_LE(start, kBarsPerSecond * Time::UnscaledDelta() + 1e-5f);
    ASSERT_TRUE(hold_->reported.Wait()) << "the worker never reported half its work";
    // With the worker held at 0.5, the bar is seen part filled before the load may finish.
    ASSERT_TRUE(RunUntil([&] { return screen.loadingImage->FillAmount() > 0.2f; }, 600));
    hold_->release.Set();
    ASSERT_TRUE(RunUntilWithin([&] { return !screen.Object().Child(0)->ActiveSelf(); }));

    float previous = start;
    bool full = false;
    for (const auto& s : watcher.samples) {
        if (!s.panelShown) {
            EXPECT_EQ(s.scene, "Target");
        }
        // Tested before this sample's own fill is looked at, so a full bar must have been seen in
        // an earlier frame than the first one in the target scene.
        if (s.scene == "Target") {
            EXPECT_TRUE(full) << "the scene comes in behind a full bar";
        }
        // A full bar is exempt from the two limits below: the closing step from at most 0.9 to 1
        // may be a jump.
        if (s.fill == 1.0f) {
            full = true;
            continue;
        }
        EXPECT_LE(s.fill - previous, kBarsPerSecond * Time::UnscaledDelta() + 1e-5f) << "seen filling";
        EXPECT_LE(s.fill, 0.9f + 1e-5f) << "never ahead of the load";
        previous = s.fill;
    }
    EXPECT_FALSE(watcher.samples.back().panelShown);
    EXPECT_TRUE(watcher.samples.front().panelShown);
}

TEST_F(LoadingScreenTest, AQuickLoadStillShowsItsBarFillAndAPausedGameLoadsToo) {
    hold_->release.Set();
    Time::SetScale(0.0f);
    LoadingScreen& screen = *LoadingScreen::Instance();
    screen.LoadScene("Target");
    std::vector<float> fills;
    ASSERT_TRUE(RunUntilWithin([&] {
        // The condition is also the recorder: it notes the fill each time it is asked.
        fills.push_back(screen.loadingImage->FillAmount());
        return engine().Scenes().ActiveScene().Name() == "Target";
    }));
    Time::SetScale(1.0f);
    const auto rising =
        std::count_if(fills.begin(), fills.end(), [](float f) { return f > 0.0f && f < 0.9f; });
    EXPECT_GE(rising, 10) << "frames with the bar part-filled";
}

TEST_F(LoadingScreenTest, TwoLoadsAskedInOneFrameEndInTheNewerBehindAFilledBar) {
    hold_->release.Set();
    engine().Scenes().Register("Other", [](Scene&) { SceneObject::Create("Other content"); });
    LoadingScreen& screen = *LoadingScreen::Instance();
    screen.LoadScene("Target");
    screen.LoadScene("Other");
    // Waits for the panel and not for a scene name, so a screen that uncovered after the first
    // load would fail the check below.
    ASSERT_TRUE(RunUntilWithin([&] { return !screen.Object().Child(0)->ActiveSelf(); }));
    EXPECT_EQ(engine().Scenes().ActiveScene().Name(), "Other");
}

TEST_F(LoadingScreenTest, AnUnknownSceneUncoversAtOnce) {
    LoadingScreen& screen = *LoadingScreen::Instance();
    LogCapture log;
    screen.LoadScene("Nowhere");
    // No frame runs between the request and this check, so the panel must be hidden again within
    // the call itself.
    EXPECT_FALSE(screen.Object().Child(0)->ActiveSelf());
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(engine().Scenes().ActiveScene().Name(), "Start");
}

TEST(SmoothedFillTest, MovesTowardsTheProgressByAtMostTheBarsRate) {
    // At 2.5 bars a second, 0.1 s allows a step of 0.25: 0 goes to 0.25, 0.3 stops at the nearer
    // 0.32, and 0.6 falls towards 0.2 only as far as 0.35.
    EXPECT_FLOAT_EQ(SmoothedFill(0.0f, 0.9f, 0.1f), 0.25f);
    EXPECT_FLOAT_EQ(SmoothedFill(0.3f, 0.32f, 0.1f), 0.32f);
    EXPECT_FLOAT_EQ(SmoothedFill(0.6f, 0.2f, 0.1f), 0.35f);
    EXPECT_FLOAT_EQ(SmoothedFill(0.4f, 1.0f, 0.0f), 0.4f) << "stopped time holds the bar";
}

}  // namespace
}  // namespace stuntway::game
