#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"
#include "support/ThreadWait.h"

namespace stuntway {
namespace {

// Counts destructions in a static shared by all tests in the process, so the fixture sets it back
// to zero for each one.
struct Marker : Component {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

// The two signals between a test and a gated preparation. Shared, so that a worker still
// running when the test's members are gone never touches freed memory.
struct Gate {
    testing::Signal halfway;  // the worker has reported half its work and waits at the gate
    testing::Signal open;     // the test lets the worker finish
};

class GatedBuilder : public SceneBuilder {
public:
    explicit GatedBuilder(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    void Prepare(LoadProgress& progress) override {
        progress.Report(0.5f);
        gate_->halfway.Set();
        // A test that failed before opening the gate opens it as it ends; the ceiling is a
        // last guard, so a failure can never become a hang.
        (void)gate_->open.Wait();
        progress.Report(1.0f);
    }
    void Build(Scene&) override { SceneObject::Create("built").AddComponent<Marker>(); }

private:
    std::shared_ptr<Gate> gate_;
};

// Slow work on a worker: longer than many frames on any machine. It sleeps rather than yields:
// a yield on a machine with every core busy can give the core away for a whole time slice, and
// 20,000 of them took minutes there; the test itself never waits on this time.
void SlowWork(int step) { std::this_thread::sleep_for(std::chrono::milliseconds(step % 2 + 1)); }

// A preparation that takes a while on any machine, and longer on a loaded one.
class SlowBuilder : public SceneBuilder {
public:
    void Prepare(LoadProgress& progress) override {
        for (int i = 1; i <= 20; ++i) {
            progress.Report(i / 20.0f);
            SlowWork(i);
        }
    }
    void Build(Scene&) override { SceneObject::Create("slow").AddComponent<Marker>(); }
};

class SceneTest : public testing::EngineFixture {
protected:
    SceneTest() {
        engine().Scenes().Register("SplashScreen", [](Scene&) { SceneObject::Create("splash"); });
        engine().Scenes().Register("MainMenu", [](Scene&) {
            SceneObject::Create("menu").AddComponent<Marker>();
        });
        engine().Scenes().Register("Gated", [this] { return std::make_unique<GatedBuilder>(gate); });
        engine().Scenes().Register("Slow", [] { return std::make_unique<SlowBuilder>(); });
        Marker::destroyed = 0;
    }
    // Whatever a test asserted, its worker is let go before the engine joins it.
    ~SceneTest() override { gate->open.Set(); }
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

TEST_F(SceneTest, NamesMatchWithoutRegardToCaseAndIndicesFollowRegistration) {
    EXPECT_EQ(engine().Scenes().IndexOf("mainmenu"), 1);
    EXPECT_EQ(engine().Scenes().IndexOf("MAINMENU"), 1);
    EXPECT_FALSE(engine().Scenes().IndexOf("Nowhere"));
    EXPECT_FALSE(engine().Scenes().LoadScene("Nowhere"));
    // Four scenes are registered, so 7 is out of range and the load is refused just as for an
    // unknown name.
    EXPECT_FALSE(engine().Scenes().LoadScene(7));
}

TEST_F(SceneTest, ImmediateLoadHappensAtTheFrameBoundaryAndReplacesTheScene) {
    engine().Scenes().LoadScene("mainmenu");
    // Nothing is built inside LoadScene itself. The request waits for the next frame, so the
    // caller's current scene stays intact until then.
    EXPECT_EQ(SceneObject::Find("menu"), nullptr);
    RunFrames(1);
    EXPECT_NE(SceneObject::Find("menu"), nullptr);
    EXPECT_EQ(engine().Scenes().ActiveScene().Name(), "MainMenu");
    engine().Scenes().LoadScene(0);
    RunFrames(1);
    EXPECT_EQ(SceneObject::Find("menu"), nullptr);
    // The one Marker destroyed is the menu's, since the splash scene has none.
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads) {
    auto& keeper = Make("keeper");
    keeper.AddComponent<Marker>();
    // Only the parent is marked below; the child has to survive both loads through it.
    auto& child = Make("child", &keeper);
    keeper.MarkPersistent();
    engine().Scenes().LoadScene("MainMenu");
    RunFrames(1);
    engine().Scenes().LoadScene("SplashScreen");
    RunFrames(1);
    EXPECT_EQ(SceneObject::Find("keeper"), &keeper);
    EXPECT_EQ(SceneObject::Find("child"), &child);
    EXPECT_TRUE(child.IsPersistent());
}

// The windowed behaviour: the progress follows the worker as it goes. Its 0.9 must mean that
// the preparation has finished, or a frame after allowing the activation the load may not be
// done (the worker reported everything but had not returned yet).
TEST_F(SceneTest, AsyncProgressStopsAtNineTenthsWhileActivationIsHeld) {
    engine().Scenes().SetWaitForPreparation(false);
    auto load = engine().Scenes().LoadSceneAsync("gated");
    ASSERT_TRUE(load);
    load->SetAllowActivation(false);
    ASSERT_TRUE(gate->halfway.Wait()) << "the worker never reported half its work";
    RunFrames(3);
    EXPECT_FLOAT_EQ(load->Progress(), 0.45f) << "the worker's own progress, mapped to 0..0.9";
    EXPECT_FALSE(load->IsDone());
    gate->open.Set();
    ASSERT_TRUE(testing::WaitUntil([&] { return load->Progress() >= 0.9f; })) << "the worker never finished";
    RunFrames(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(SceneObject::Find("built"), nullptr);
    load->SetAllowActivation(true);
    RunFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_NE(SceneObject::Find("built"), nullptr);
}

// Headless: however long the worker takes, the load's progress and its activation fall on the
// same frames, so a run's scene chain never depends on the machine's speed.
TEST_F(SceneTest, HeadlessLoadsLandOnTheSameFramesHoweverSlowThePreparation) {
    for (bool holdActivation : {false, true}) {
        SCOPED_TRACE(holdActivation ? "activation held" : "activation allowed");
        auto load = engine().Scenes().LoadSceneAsync("Slow");
        ASSERT_TRUE(load);
        load->SetAllowActivation(!holdActivation);
        EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
        // A single frame is enough even for the slow builder, because the frame waits for the
        // worker instead of polling it.
        RunFrames(1);
        if (holdActivation) {
            EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
            EXPECT_EQ(SceneObject::Find("slow"), nullptr);
            RunFrames(3);
            EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
            load->SetAllowActivation(true);
            RunFrames(1);
        }
        EXPECT_TRUE(load->IsDone());
        EXPECT_NE(SceneObject::Find("slow"), nullptr);
        // Replaces the slow scene, so the second round cannot find the object built by the first.
        engine().Scenes().LoadScene("SplashScreen");
        RunFrames(1);
    }
}

// Work on another thread posts its result into the frame after it began, however slow it is.
TEST_F(SceneTest, HeadlessDrainWaitsForTrackedWork) {
    std::vector<int> seen;
    auto work = engine().Queue().BeginWork();
    std::thread worker([&seen, work = std::move(work)]() mutable {
        for (int i = 0; i < 20; ++i) SlowWork(i);
        work.Post([&seen] { seen.push_back(1); });
    });
    auto dropped = engine().Queue().BeginWork();
    std::thread quitter([dropped = std::move(dropped)]() mutable { dropped = {}; });
    RunFrames(1);
    EXPECT_EQ(seen, std::vector<int>{1});
    worker.join();
    quitter.join();
    RunFrames(1);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST_F(SceneTest, FindSeesActiveObjectsOnlyAndTagsAndTypes) {
    auto& a = Make("thing");
    a.SetTag("Player");
    a.AddComponent<Marker>();
    // Deactivating hides the object from lookup by name, by tag and by component type alike, and
    // activating it brings all three back.
    a.SetActive(false);
    EXPECT_EQ(SceneObject::Find("thing"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    a.SetActive(true);
    EXPECT_EQ(SceneObject::Find("thing"), &a);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), &a);
    EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneTest, PrefabsBuildNamedObjectsInsideABatch) {
    struct Holder : Component {
        int value = 0;
        int atCreate = -1;
        void OnCreate() override { atCreate = value; }
    };
    // The value is set after AddComponent returns, yet OnCreate sees 3 and not 0, so Instantiate
    // must hold creation back until the builder function is done.
    engine().Prefabs().Register("SaveManager", [](SceneObject& root) { root.AddComponent<Holder>().value = 3; });
    SceneObject* made = engine().Prefabs().Instantiate("SaveManager");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "SaveManager");
    EXPECT_EQ(made->GetComponent<Holder>()->atCreate, 3);
    EXPECT_EQ(engine().Prefabs().Instantiate("Missing"), nullptr);
}

TEST_F(SceneTest, TransformsComposeThroughTheHierarchy) {
    auto& parent = Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEuler({0, 90, 0});
    auto& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});
    // A 90 degree turn about y carries the child's local z axis onto world x, so (0, 0, 1) lands
    // at x = 10 + 1 = 11 and z = 0.
    const glm::vec3 p = child.Position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    child.SetParent(nullptr);
    EXPECT_NEAR(child.Position().x, 11.0f, 1e-5f) << "reparenting keeps the world position";
    child.SetPosition({1, 2, 3});
    // The same rule in the other direction: the local position is recomputed against the moved and
    // turned parent, so the world position stays (1, 2, 3).
    child.SetParent(&parent);
    EXPECT_NEAR(glm::length(child.Position() - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace stuntway
