// Quality levels: what each level sheds, how the governor picks and steps down from frame
// times, and how particles thin out. All headless: the levels' pictures are checked in the
// render tests.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualityGovernor.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"

namespace stuntway {
namespace {

constexpr QualityLevel kLevels[] = {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High};

TEST(RenderQualityTest, EachLowerLevelShedsOnEveryCountAndTheHighestShedsNothing) {
    const RenderQuality high = RenderQuality::Of(QualityLevel::High);
    EXPECT_EQ(high.shadowScale, 1.0f);
    EXPECT_EQ(high.renderScale, 1.0f);
    EXPECT_EQ(high.sceneryDensity, 1.0f);
    EXPECT_EQ(high.particleShare, 1.0f);
    EXPECT_EQ(high.farShare, 1.0f);
    const RenderQuality medium = RenderQuality::Of(QualityLevel::Medium);
    const RenderQuality low = RenderQuality::Of(QualityLevel::Low);
    for (const auto& [lower, upper] : {std::pair{low, medium}, std::pair{medium, high}}) {
        EXPECT_LT(lower.renderScale, upper.renderScale);
        EXPECT_LT(lower.shadowScale, upper.shadowScale);
        EXPECT_LT(lower.sceneryDensity, upper.sceneryDensity);
        EXPECT_LT(lower.particleShare, upper.particleShare);
        EXPECT_LT(lower.farShare, upper.farShare);
    }
    EXPECT_EQ(low.shadowScale, 0.0f) << "the lowest level draws no shadow map";
    // Readable at the lowest: the scene keeps half the window's pixels along each side.
    EXPECT_GE(low.renderScale, 0.5f);
}

TEST(RenderQualityTest, NamesReadBackAndNothingElseIsALevel) {
    for (QualityLevel level : kLevels) EXPECT_EQ(QualityFromName(QualityName(level)), level);
    for (const char* bad : {"", "auto", "High", "ultra", "low "}) EXPECT_FALSE(QualityFromName(bad)) << bad;
}

TEST(RenderQualityTest, TheRunningRenderSystemsLevelIsTheCurrentOne) {
    EXPECT_EQ(RenderQuality::Current().renderScale, 1.0f) << "no engine: the highest level";
    Engine engine;
    auto& render = engine.AddSystem<RenderSystem>(nullptr);
    EXPECT_EQ(render.GetQualityLevel(), QualityLevel::High);
    render.SetQualityLevel(QualityLevel::Low);
    EXPECT_EQ(RenderQuality::Current().sceneryDensity, RenderQuality::Of(QualityLevel::Low).sceneryDensity);
}

// Frames fed to the governor: `count` judged frames of `ms` milliseconds.
void Feed(QualityGovernor& governor, int count, double ms, bool judged = true) {
    for (int i = 0; i < count; ++i) governor.OnFrame(ms / 1000.0, judged);
}

constexpr QualityGovernorSettings kSettings{.budgetSeconds = 0.015, .settleFrames = 10, .windowFrames = 50};

struct PickCase {
    QualityLevel start;
    double frameMs;
    QualityLevel picked;
};

TEST(QualityGovernorTest, TheFirstWindowPicksTheHighestLevelPredictedToFit) {
    const PickCase cases[] = {
        {QualityLevel::High, 9.0, QualityLevel::High},
        {QualityLevel::High, 15.0, QualityLevel::High},   // at the budget still fits
        {QualityLevel::High, 20.0, QualityLevel::Medium},  // 20 x 0.55 = 11
        {QualityLevel::High, 40.0, QualityLevel::Low},     // medium would be 22
        {QualityLevel::High, 200.0, QualityLevel::Low},    // nothing fits: the lowest
        {QualityLevel::Low, 3.0, QualityLevel::High},      // a fast run at low goes back up: 3 / 0.3 = 10
        {QualityLevel::Low, 6.0, QualityLevel::Medium},    // 6 / 0.3 x 0.55 = 11
        {QualityLevel::Medium, 10.0, QualityLevel::Medium},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << QualityName(c.start) << " at " << c.frameMs << " ms");
        QualityGovernor governor(c.start, kSettings);
        Feed(governor, kSettings.settleFrames + kSettings.windowFrames - 1, c.frameMs);
        EXPECT_FALSE(governor.Picked()) << "one frame short of the first window";
        EXPECT_EQ(governor.Level(), c.start);
        Feed(governor, 1, c.frameMs);
        EXPECT_TRUE(governor.Picked());
        EXPECT_EQ(governor.Level(), c.picked);
    }
}

TEST(QualityGovernorTest, TheSlowFramesDecideNotTheAverage) {
    QualityGovernor governor(QualityLevel::High, kSettings);
    Feed(governor, kSettings.settleFrames, 500.0);  // a load's frames are not judged
    Feed(governor, 44, 8.0);
    Feed(governor, 6, 40.0);  // 12 % of frames at 40 ms: the 90th percentile is slow
    EXPECT_EQ(governor.Level(), QualityLevel::Low);

    QualityGovernor steady(QualityLevel::High, kSettings);
    Feed(steady, kSettings.settleFrames, 8.0);
    Feed(steady, 47, 8.0);
    Feed(steady, 3, 300.0);  // a rare hitch alone is no reason to lose the picture
    EXPECT_EQ(steady.Level(), QualityLevel::High);
}

TEST(QualityGovernorTest, AfterThePickItStepsDownOneLevelAWindowAndNeverUp) {
    QualityGovernor governor(QualityLevel::High, kSettings);
    Feed(governor, kSettings.settleFrames + kSettings.windowFrames, 10.0);
    ASSERT_EQ(governor.Level(), QualityLevel::High);
    Feed(governor, kSettings.windowFrames, 60.0);  // the machine got busy
    EXPECT_EQ(governor.Level(), QualityLevel::Medium) << "one step, not straight to the bottom";
    Feed(governor, kSettings.settleFrames + kSettings.windowFrames - 1, 60.0);
    EXPECT_EQ(governor.Level(), QualityLevel::Medium) << "a step settles before the next window";
    Feed(governor, 1, 60.0);
    EXPECT_EQ(governor.Level(), QualityLevel::Low);
    Feed(governor, kSettings.settleFrames + 5 * kSettings.windowFrames, 60.0);
    EXPECT_EQ(governor.Level(), QualityLevel::Low) << "the lowest is the floor";
    Feed(governor, 5 * kSettings.windowFrames, 2.0);
    EXPECT_EQ(governor.Level(), QualityLevel::Low) << "no step back up: the picture would flicker between levels";
}

TEST(QualityGovernorTest, UnjudgedFramesAndAFreshSceneSettlingAreNotCounted) {
    QualityGovernor governor(QualityLevel::High, kSettings);
    Feed(governor, 1000, 100.0, false);  // menus, however slow
    EXPECT_FALSE(governor.Picked());
    Feed(governor, kSettings.settleFrames + kSettings.windowFrames / 2, 100.0);
    governor.Restart();  // a new scene: the half window so far and its load do not count
    Feed(governor, kSettings.settleFrames, 100.0);
    Feed(governor, kSettings.windowFrames - 1, 5.0);
    EXPECT_FALSE(governor.Picked());
    Feed(governor, 1, 5.0);
    EXPECT_EQ(governor.Level(), QualityLevel::High);
}

int ParticlesAfter(float share, int burst) {
    Engine engine;
    SceneObject& o = SceneObject::Create("Emitter");
    auto& system = o.AddComponent<ParticleSystem>(
        ParticleSettings{.emissionRate = 60.0f, .lifetime = 10.0f, .maxParticles = 1000});
    system.Simulate(0.0f, share);
    system.Emit(burst);
    system.Play();
    for (int i = 0; i < 60; ++i) system.Simulate(1.0f / 60.0f, share);
    return static_cast<int>(system.Particles().size());
}

TEST(ParticleShareTest, AShareThinsTheStreamAndTheBurstsAndKeepsASingleSpark) {
    // A second of a 60-a-second stream after a burst; the stream's sum of float steps may
    // land a particle either side.
    EXPECT_NEAR(ParticlesAfter(1.0f, 10), 10 + 60, 1);
    EXPECT_NEAR(ParticlesAfter(0.5f, 10), 5 + 30, 1);
    EXPECT_NEAR(ParticlesAfter(0.35f, 1), 1 + 21, 1);
    Engine engine;
    SceneObject& o = SceneObject::Create("Capped");
    auto& capped = o.AddComponent<ParticleSystem>(ParticleSettings{.lifetime = 10.0f, .maxParticles = 100});
    capped.Simulate(0.0f, 0.25f);
    capped.Emit(1000);
    EXPECT_EQ(capped.Particles().size(), 25u) << "the cap thins with the share";
}

}  // namespace
}  // namespace stuntway
