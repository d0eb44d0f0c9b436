#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/EngineFixture.h"

namespace stuntway {
namespace {

struct Marker : Component {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class GatedBuilder : public SceneBuilder {
public:
    explicit GatedBuilder(std::atomic<bool>& gate) : gate_(gate) {}
    void Prepare(LoadProgress& progress) override {
        progress.Report(0.5f);
        while (!gate_.load()) std::this_thread::yield();
        progress.Report(1.0f);
    }
    void Build(Scene&) override { SceneObject::Create("built").AddComponent<Marker>(); }

private:
    std::atomic<bool>& gate_;
};

class SceneTest : public testing::EngineFixture {
protected:
    SceneTest() {
        engine().Scenes().Register("SplashScreen", [](Scene&) { SceneObject::Create("splash"); });
        engine().Scenes().Register("MainMenu", [](Scene&) {
            SceneObject::Create("menu").AddComponent<Marker>();
        });
        engine().Scenes().Register("Gated", [this] { return std::make_unique<GatedBuilder>(gate); });
        Marker::destroyed = 0;
    }
    std::atomic<bool> gate{false};
};

TEST_F(SceneTest, NamesMatchWithoutRegardToCaseAndIndicesFollowRegistration) {
    EXPECT_EQ(engine().Scenes().IndexOf("mainmenu"), 1);
    EXPECT_EQ(engine().Scenes().IndexOf("MAINMENU"), 1);
    EXPECT_FALSE(engine().Scenes().IndexOf("Nowhere"));
    EXPECT_FALSE(engine().Scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(engine().Scenes().LoadScene(7));
}

TEST_F(SceneTest, ImmediateLoadHappensAtTheFrameBoundaryAndReplacesTheScene) {
    engine().Scenes().LoadScene("mainmenu");
    EXPECT_EQ(SceneObject::Find("menu"), nullptr);
    RunFrames(1);
    EXPECT_NE(SceneObject::Find("menu"), nullptr);
    EXPECT_EQ(engine().Scenes().ActiveScene().Name(), "MainMenu");
    engine().Scenes().LoadScene(0);
    RunFrames(1);
    EXPECT_EQ(SceneObject::Find("menu"), nullptr);
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads) {
    auto& keeper = Make("keeper");
    keeper.AddComponent<Marker>();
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

TEST_F(SceneTest, AsyncProgressStopsAtNineTenthsWhileActivationIsHeld) {
    auto load = engine().Scenes().LoadSceneAsync("gated");
    ASSERT_TRUE(load);
    load->SetAllowActivation(false);
    ASSERT_TRUE(RunUntil([&] { return load->Progress() >= 0.45f; }, 100000));
    EXPECT_LT(load->Progress(), 0.9f);
    gate = true;
    ASSERT_TRUE(RunUntil([&] { return load->Progress() >= 0.9f; }, 100000));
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

TEST_F(SceneTest, FindSeesActiveObjectsOnlyAndTagsAndTypes) {
    auto& a = Make("thing");
    a.SetTag("Player");
    a.AddComponent<Marker>();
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
    const glm::vec3 p = child.Position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    child.SetParent(nullptr);
    EXPECT_NEAR(child.Position().x, 11.0f, 1e-5f) << "reparenting keeps the world position";
    child.SetPosition({1, 2, 3});
    child.SetParent(&parent);
    EXPECT_NEAR(glm::length(child.Position() - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace stuntway
