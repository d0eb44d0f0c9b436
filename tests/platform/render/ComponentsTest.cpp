// The render components without a GPU: particles on the virtual clock, shared materials,
// post-processing controls, scene settings and the null renderer.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessSettings.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace stuntway {
namespace {

// Checks the render components by their state and arithmetic, on an engine whose render system is
// given a null window. Tests build scene objects through the fixture's Make, let time pass with
// RunFor or RunFrames, and read the outcome back from the component. The render system is added in
// the constructor, before a test body runs, so RenderSettings::Current has settings to hand out.
// Where misuse is expected, a LogCapture is created before the faulty call so that its message is
// caught.
class RenderComponentsTest : public testing::EngineFixture {
protected:
    // The base fixture is constructed before this initializer runs, so engine() is already usable
    // here.
    RenderComponentsTest() : render_(engine().AddSystem<RenderSystem>(nullptr)) {}
    // Settings the caller leaves out keep the defaults of ParticleSettings, so a test names just
    // the values its arithmetic depends on.
    ParticleSystem& Emitter(ParticleSettings settings) {
        return Make("Emitter").AddComponent<ParticleSystem>(settings);
    }
    RenderSystem& render_;
};

TEST_F(RenderComponentsTest, ParticlesEmitAtTheirRateAndDieAtTheirLifetime) {
    // The first run is half the nominal lifetime, so births alone set the count: 60 per second x
    // 0.5 s = 30, with one particle of slack for where the frames fall.
    auto& particles = Emitter({.emissionRate = 60.0f, .lifetime = 1.0f, .speedJitter = 0.0f});
    particles.Play();
    RunFor(0.5);
    EXPECT_NEAR(static_cast<double>(particles.Particles().size()), 30.0, 1.0);
    EXPECT_TRUE(particles.IsPlaying());
    particles.Stop();
    EXPECT_FALSE(particles.IsPlaying());
    // The youngest particles are about 0.3 s old after this, well short of their lifetime.
    RunFor(0.3);
    EXPECT_FALSE(particles.Particles().empty()) << "stopping leaves live particles to finish";
    RunFor(1.0);  // lifetimes vary up to 1.2 s
    EXPECT_TRUE(particles.Particles().empty());
}

TEST_F(RenderComponentsTest, ParticlesMoveUnderGravityAndFadeOverLife) {
    // With no emission rate and no speed, Emit(1) is the single source and gravity the single
    // cause of movement.
    auto& particles = Emitter({.emissionRate = 0.0f, .lifetime = 10.0f, .speed = 0.0f, .speedJitter = 0.0f,
                               .startSize = 1.0f, .endSize = 0.0f, .startColor = {1, 1, 1, 1}, .endColor = {1, 0, 0, 0},
                               .gravity = {0, -10, 0}});
    particles.Emit(1);
    ASSERT_EQ(particles.Particles().size(), 1u);
    RunFor(1.0);
    const Particle& p = particles.Particles()[0];
    // Free fall for 1 s at 10 covers 0.5 x 10 x 1 = 5 downwards; the band from 4 to 6 leaves room
    // for the error of stepping frame by frame.
    EXPECT_LT(p.position.y, -4.0f);
    EXPECT_GT(p.position.y, -6.0f);
    // The lifetime is read from the particle because it varies around the setting. Size and green
    // both run from 1 to 0, so both must equal 1 - t: at age 1 of a 10 s life that is 0.9.
    const float t = p.age / p.lifetime;
    EXPECT_NEAR(particles.SizeOf(p), 1.0f - t, 1e-4f);
    EXPECT_NEAR(particles.ColorOf(p).g, 1.0f - t, 1e-4f);
}

TEST_F(RenderComponentsTest, ParticlesFreezeWithScaledTimeAndClearOnDeactivation) {
    auto& particles = Emitter({.emissionRate = 100.0f});
    particles.Play();
    RunFor(0.2);
    const std::size_t alive = particles.Particles().size();
    // At scale zero the scaled clock stands still while frames go on. Were emission to follow
    // unscaled time, the next 0.5 s would add about 50 particles.
    engine().GetClock().SetTimeScale(0.0f);
    RunFor(0.5);
    EXPECT_EQ(particles.Particles().size(), alive);
    // Time is still frozen here, so the particles vanish because of the deactivation and not
    // because they age out.
    particles.Object().SetActive(false);
    EXPECT_TRUE(particles.Particles().empty());
    EXPECT_FALSE(particles.IsPlaying());
}

// Pins telling traits of the presets instead of exact numbers, so they can be tuned freely as long
// as these relations hold.
TEST_F(RenderComponentsTest, PresetsDiffer) {
    const auto sparks = ParticleSettings::FromPreset(ParticlePreset::Sparks);
    const auto confetti = ParticleSettings::FromPreset(ParticlePreset::Confetti);
    const auto exhaust = ParticleSettings::FromPreset(ParticlePreset::Exhaust);
    const auto lines = ParticleSettings::FromPreset(ParticlePreset::SpeedLines);
    EXPECT_LT(sparks.gravity.y, 0.0f);
    EXPECT_TRUE(confetti.randomColors);
    EXPECT_GT(exhaust.endSize, exhaust.startSize) << "smoke spreads";
    EXPECT_TRUE(lines.stretch);
    EXPECT_FALSE(lines.worldSpace) << "speed lines travel with the car";
}

TEST_F(RenderComponentsTest, ASharedMaterialChangeReachesEveryRenderer) {
    auto material = Material::Make(ShaderKind::Lit, {1, 0, 0, 1});
    auto box = MeshBuilder::Box({1, 1, 1});
    auto& a = Make("A").AddComponent<MeshRenderer>(box, material);
    auto& b = Make("B").AddComponent<MeshRenderer>(box, material);
    auto glow = std::make_shared<Texture>(Bitmap(2, 2, glm::vec4(1)));
    // The map is set after both renderers were built, so seeing it on both shows that they hold
    // the same material object.
    material->SetTexture(kEmissionMap, glow);
    material->SetEmissionColor({0, 2, 0});
    EXPECT_EQ(a.SharedMaterial()->EmissionMap(), glow);
    // Reads the slot by its literal name, which must address the same slot as kEmissionMap.
    EXPECT_EQ(b.SharedMaterial()->GetTexture("_EmissionMap"), glow);
    // An own copy stops sharing from then on.
    b.OwnMaterial()->SetColor({0, 0, 1, 1});
    // Changing the original after the split tells the two apart: A turns green while B keeps its
    // blue.
    material->SetColor({0, 1, 0, 1});
    EXPECT_EQ(a.SharedMaterial()->Color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(b.SharedMaterial()->Color(), glm::vec4(0, 0, 1, 1));
    // The own copy starts from the material's state at the split, so the earlier emission map came
    // along.
    EXPECT_EQ(b.SharedMaterial()->EmissionMap(), glow);
}

TEST_F(RenderComponentsTest, UnknownTextureSlotsAreMisuse) {
    LogCapture log;
    auto material = Material::Make(ShaderKind::Unlit);
    // A slot name the material doesn't know is logged and dropped, and reading it back gives null.
    material->SetTexture("_BumpMap", Texture::White());
    EXPECT_EQ(material->GetTexture("_BumpMap"), nullptr);
    EXPECT_TRUE(log.Contains("_BumpMap"));
    material->SetTexture(kMainTexture, Texture::White());
    // This compares identity, so White() has to hand out the same texture on repeated calls.
    EXPECT_EQ(material->MainTexture(), Texture::White());
}

TEST_F(RenderComponentsTest, WorldBoundingSphereFollowsTransformAndScale) {
    auto& r = Make("Box").AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), Material::Make(ShaderKind::Lit));
    r.Object().SetPosition({5, 0, 0});
    r.Object().SetLocalScale({3, 1, 1});
    const glm::vec4 sphere = r.WorldBoundingSphere();
    EXPECT_NEAR(sphere.x, 5.0f, 1e-5f);
    // The 2x2x2 box has half extents of 1, so its corners lie sqrt(3) from the centre. A sphere
    // can't stretch along one axis, so the largest scale, 3, applies to the whole radius: about
    // 5.196.
    EXPECT_NEAR(sphere.w, std::sqrt(3.0f) * 3.0f, 1e-4f);
}

TEST_F(RenderComponentsTest, PostProcessControlsStayInRange) {
    auto& post = Make("Post").AddComponent<PostProcessSettings>();
    // Out-of-range values are clamped, not rejected: -1 becomes 0 here and an intensity of 4
    // becomes 1 below.
    post.SetVignettePower(-1.0f);
    EXPECT_FLOAT_EQ(post.VignettePower(), 0.0f);
    post.SetColorLookupIntensity(4.0f);
    EXPECT_FLOAT_EQ(post.ColorLookupIntensity(), 1.0f);
    EXPECT_EQ(PostProcessSettings::Main(), &post);
    // The neutral lookup maps a colour to itself.
    const auto lookup = PostProcessSettings::MakeColorLookup(0.0f, 1.0f, 1.0f);
    ASSERT_EQ(lookup->Width(), 256);
    ASSERT_EQ(lookup->Height(), 16);
    // The strip holds 16 tiles of 16x16: blue picks the tile, red the column in it and green the
    // row. Tile 3, column 15, row 7 is red 15/15, green 7/15 and blue 3/15, or 255, 119 and 51 in
    // bytes.
    EXPECT_EQ(lookup->Pixels().At(3 * 16 + 15, 7), glm::u8vec4(255, 119, 51, 255));
}

TEST_F(RenderComponentsTest, SceneSettingsBelongToTheRenderSystem) {
    // Written through the static accessor and read through the system, which shows that both reach
    // the same settings.
    RenderSettings::Current().fog.mode = FogMode::Linear;
    EXPECT_EQ(render_.Settings().fog.mode, FogMode::Linear);
    const FogSettings linear{.mode = FogMode::Linear, .start = 10.0f, .end = 30.0f};
    EXPECT_FLOAT_EQ(linear.Amount(5.0f), 0.0f);
    // Linear fog is the share of the way from start to end, (20 - 10) / (30 - 10) = 0.5, held at 0
    // before the start and at 1 past the end.
    EXPECT_FLOAT_EQ(linear.Amount(20.0f), 0.5f);
    EXPECT_FLOAT_EQ(linear.Amount(50.0f), 1.0f);
    const FogSettings exponential{.mode = FogMode::Exponential, .density = 0.1f};
    // Exponential fog is 1 - e^(-density x distance); 0.1 x 10 gives the exponent -1 and an amount
    // near 0.632.
    EXPECT_NEAR(exponential.Amount(10.0f), 1.0f - std::exp(-1.0f), 1e-6f);
    const auto sky = SkyMaterial::MakeGradient({0, 0, 1}, {1, 1, 1}, {0, 1, 0});
    // The gradient's colours are given in the order top, horizon, bottom.
    EXPECT_EQ(sky->ColorToward({0, 1, 0}), glm::vec3(0, 0, 1));
    EXPECT_EQ(sky->ColorToward({1, 0, 0}), glm::vec3(1, 1, 1));
    EXPECT_EQ(sky->ColorToward({0, -1, 0}), glm::vec3(0, 1, 0));
    // A textured dome answers with its picture (top row up, bottom row down), tinted.
    Bitmap picture(4, 2);
    for (int x = 0; x < 4; ++x) {
        picture.Set(x, 0, {1, 0, 0, 1});
        picture.Set(x, 1, {0, 0, 1, 1});
    }
    const auto textured = SkyMaterial::MakeTextured(
        std::make_shared<Texture>(std::move(picture), TextureSettings{}, "dome"), glm::vec3(0.5f));
    // Looking up meets the red row 0, and the 0.5 tint halves it.
    EXPECT_EQ(textured->ColorToward({0.0f, 1.0f, 0.1f}), glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(textured->ColorToward({0.0f, -1.0f, 0.1f}), glm::vec3(0.0f, 0.0f, 0.5f));
}

TEST_F(RenderComponentsTest, TheNullRendererKeepsStateAndRefusesScreenshots) {
    LogCapture log;
    auto& r = Make("Box").AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}), Material::Make(ShaderKind::Lit));
    RunFrames(2);
    // Frames do run, but without a window no mesh is counted as drawn, and the component stays
    // active.
    EXPECT_EQ(render_.Stats().meshesDrawn, 0);
    EXPECT_TRUE(r.IsActiveAndEnabled());
    EXPECT_FALSE(render_.Screenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("[screenshot]"));
}

}  // namespace
}  // namespace stuntway
