// Real frames on an OpenGL context (SDL's offscreen driver on Mesa's software renderer): the
// pictures are checked for what must be where. Without a GL context every test here skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include <png.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/GlMeshPrograms.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessSettings.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteArt.h"
#include "platform/render/Window.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

// Renders real frames into a hidden window and checks pixels read back from them. One window
// serves the whole suite, while each test gets a new engine and render system, so scenes don't
// carry over. A test usually builds its scene with MakeCamera and MakeBox, adds painters for the
// 2D layer, calls Frame and samples the picture with Rgb. World points are turned into pixels with
// WorldToScreen. A last test without the fixture draws a similar scene on OpenGL ES.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

// The largest difference in one channel, not the straight-line distance, so a tolerance reads as a
// limit per channel: 0.01 is about 2.5 steps out of 255.
float Distance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

class RenderSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a display server SDL gets the offscreen driver. The final 0 tells setenv to
        // leave a value that is already set alone, so a driver chosen from outside wins.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window_ = Window::Open({.title = "render tests", .width = kWidth, .height = kHeight, .vsync = false, .hidden = true});
    }
    // By now the engine of the last test is gone with its fixture, so no render system is still
    // using the window.
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context (SDL video driver '" << (std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "default") << "'); render tests need Mesa or a GPU";
        engine_ = std::make_unique<Engine>();
        // The screen takes the drawable size, which can differ from the requested window size on
        // high-density displays.
        engine_->GetScreen().SetSize(window_->DrawableWidth(), window_->DrawableHeight());
        render_ = &engine_->AddSystem<RenderSystem>(window_.get());
        // A window alone isn't enough, as the renderer can still fail to start. Skipping here
        // keeps test bodies from reading frames that don't exist.
        if (!render_->Drawing()) GTEST_SKIP() << "the GL renderer could not start on this context";
    }

    // Angles are in degrees. The clear colour is set to black, so tests that clear to a colour
    // start from a known background.
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, CameraClear clear = CameraClear::Sky) {
        SceneObject& o = SceneObject::Create("Camera");
        o.SetPosition(position);
        o.SetLocalEuler(euler);
        Camera& camera = o.AddComponent<Camera>();
        camera.SetClear(clear);
        camera.SetClearColor({0, 0, 0, 1});
        return camera;
    }
    MeshRenderer& MakeBox(glm::vec3 at, std::shared_ptr<Material> material, glm::vec3 size = glm::vec3(1.0f)) {
        SceneObject& o = SceneObject::Create("Box");
        o.SetPosition(at);
        return o.AddComponent<MeshRenderer>(MeshBuilder::Box(size), std::move(material));
    }
    // Runs one engine frame and reads the picture back, so each call shows the scene as changed up
    // to that point. A failed read is reported and replaced by a blank bitmap of the usual size,
    // which keeps the pixel lookups that follow in bounds.
    Bitmap Frame() {
        engine_->RunFrame();
        auto frame = render_->ReadFrame();
        EXPECT_TRUE(frame.has_value());
        return frame ? std::move(*frame) : Bitmap(kWidth, kHeight);
    }
    // Fractions are cut off to find the pixel and alpha is dropped. The point must lie inside the
    // bitmap.
    static glm::vec3 Rgb(const Bitmap& b, glm::vec2 p) {
        return glm::vec3(b.ColorAt(static_cast<int>(p.x), static_cast<int>(p.y)));
    }

    static inline std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
    // Borrowed from the engine, so it dangles once engine_ is reset or replaced.
    RenderSystem* render_ = nullptr;
};

TEST_F(RenderSceneTest, SkyAboveRoadBelowAndThePanelWhereItWasPut) {
    auto& sky = render_->Settings().sky;
    sky = SkyMaterial::MakeGradient({0.1f, 0.3f, 0.9f}, {0.6f, 0.8f, 1.0f}, {0.2f, 0.2f, 0.2f});
    // A black sun adds nothing, so the sky is the plain gradient that ColorToward is compared
    // with.
    sky->sunColor = glm::vec3(0.0f);
    Camera& camera = MakeCamera({0, 2, 0}, {10, 0, 0});
    const glm::vec3 road(0.5f, 0.3f, 0.3f);
    SceneObject& plane = SceneObject::Create("Road");
    // The plane is 300 long and centred on z 150, so it begins right under the camera and fills
    // the bottom of the picture.
    plane.SetPosition({0, 0, 150});
    plane.AddComponent<MeshRenderer>(MeshBuilder::Plane({40, 300}), Material::Make(ShaderKind::Unlit, glm::vec4(road, 1)));
    const Rect2D panel{kWidth * 0.6f, kHeight * 0.1f, kWidth * 0.3f, kHeight * 0.2f};
    Subscription hud = render_->Canvas().AddPainter(0, [&](DrawList2D& list) { list.AddRect(panel, {1, 1, 0, 1}); });

    const Bitmap frame = Frame();
    // The ray through the top-centre pixel, to read the gradient there.
    const float ndcY = 1.0f - 2.0f * 2.5f / kHeight;
    const SceneObject& eye = camera.Object();
    // The tangent of half the field of view turns the vertical position, from -1 to 1, into the
    // slope of the view ray. The sideways part is left out because the sampled column is in the
    // middle.
    const glm::vec3 ray = eye.Forward() + eye.Up() * std::tan(glm::radians(camera.FieldOfView() * 0.5f)) * ndcY;
    EXPECT_LT(Distance(Rgb(frame, {kWidth / 2, 2}), sky->ColorToward(ray)), 0.06f);
    EXPECT_GT(Rgb(frame, {kWidth / 2, 2}).b, 0.8f);
    EXPECT_LT(Distance(Rgb(frame, {kWidth / 2, kHeight - 3}), road), 0.02f);
    EXPECT_LT(Distance(Rgb(frame, panel.Center()), {1, 1, 0}), 0.01f);
    // Three pixels outside the left and lower edges the yellow must be gone, so a panel that is
    // too large or shifted is noticed as well.
    EXPECT_GT(Distance(Rgb(frame, {panel.x - 3, panel.Center().y}), {1, 1, 0}), 0.3f);
    EXPECT_GT(Distance(Rgb(frame, {panel.Center().x, panel.Bottom() + 3}), {1, 1, 0}), 0.3f);
}

TEST_F(RenderSceneTest, ASharedMaterialChangeShowsOnEveryMeshUsingIt) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0}, CameraClear::Color);
    auto shared = Material::Make(ShaderKind::Unlit, {1, 0, 0, 1});
    auto other = Material::Make(ShaderKind::Unlit, {0, 0, 1, 1});
    // One mesh for all three boxes: the one in the other material is drawn apart from the two
    // that share their material.
    MeshRenderer& left = MakeBox({-2, 0, 8}, shared);
    MakeBox({2, 0, 8}, shared).SetMesh(left.GetMesh());
    MakeBox({0, 2.5f, 8}, other).SetMesh(left.GetMesh());
    MakeBox({5, 0, 8}, shared, {1, 3, 1});  // and a mesh of its own in the shared material
    const glm::vec2 leftAt(camera.WorldToScreen({-2, 0, 7.5f}));
    const glm::vec2 right(camera.WorldToScreen({2, 0, 7.5f}));
    const glm::vec2 top(camera.WorldToScreen({0, 2.5f, 7.5f}));
    Bitmap frame = Frame();
    EXPECT_LT(Distance(Rgb(frame, leftAt), {1, 0, 0}), 0.01f);
    EXPECT_LT(Distance(Rgb(frame, right), {1, 0, 0}), 0.01f);
    EXPECT_LT(Distance(Rgb(frame, top), {0, 0, 1}), 0.01f);
    EXPECT_LT(Distance(Rgb(frame, glm::vec2(camera.WorldToScreen({5, 1.2f, 7.5f}))), {1, 0, 0}), 0.01f);

    shared->SetColor({0, 1, 0, 1});
    frame = Frame();
    EXPECT_LT(Distance(Rgb(frame, leftAt), {0, 1, 0}), 0.01f);
    EXPECT_LT(Distance(Rgb(frame, right), {0, 1, 0}), 0.01f);
    EXPECT_LT(Distance(Rgb(frame, top), {0, 0, 1}), 0.01f) << "a different material is untouched";

    // An emission map set by name glows on every user, lit or not.
    shared->SetKind(ShaderKind::Emissive);
    shared->SetColor({0, 0, 0, 1});
    shared->SetTexture("_EmissionMap", std::make_shared<Texture>(Bitmap(2, 2, {1, 0.5f, 0, 1})));
    shared->SetEmissionColor({1, 1, 1});
    frame = Frame();
    EXPECT_LT(Distance(Rgb(frame, leftAt), {1, 0.5f, 0}), 0.02f);
    EXPECT_LT(Distance(Rgb(frame, right), {1, 0.5f, 0}), 0.02f);
}

TEST_F(RenderSceneTest, AThreeHundredPointTextRendersWholeAndSharp) {
    auto font = Font::Bold();
    if (!font) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    const float size = 300.0f;
    const std::string text = "Wg";
    // The lambda refers to the test's local variables and runs inside Frame, so they have to
    // outlive the subscription.
    Subscription painter = render_->Canvas().AddPainter(0, [&](DrawList2D& list) {
        list.AddText({.text = text, .font = font, .size = size, .color = {1, 1, 1, 1}, .align = TextAlign::Center,
                      .verticalAlign = TextVerticalAlign::Middle, .rect = {0, 0, kWidth, kHeight}});
    });
    const Bitmap frame = Frame();  // no camera: a black frame under the text
    // The box starts inverted, and right staying at -1 means that no bright pixel was found.
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // White text on black: above 128 means that the glyph covers at least about half of
            // the pixel.
            if (frame.At(x, y).r > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0) << "no text drawn";
    // The margins on four sides rule out text that was cut off at the edge of the frame.
    EXPECT_GT(left, 2);
    EXPECT_LT(right, kWidth - 3);
    EXPECT_GT(top, 2);
    EXPECT_LT(bottom, kHeight - 3);
    const float advance = font->MeasureWidth(text, size);
    // The ink is a little narrower than the advance, which includes the space beside the glyphs,
    // so the width is held between 85% and 102% of it.
    EXPECT_GT(static_cast<float>(right - left), 0.85f * advance);
    EXPECT_LT(static_cast<float>(right - left), 1.02f * advance);
    // Cap height plus the descender of the g: the whole of both glyphs, nothing cut off.
    EXPECT_GT(static_cast<float>(bottom - top), 0.75f * size);
    EXPECT_LT(static_cast<float>(bottom - top), 1.0f * size);
    // Sharp at this size: every edge crossing a scan line is at most a few pixels soft.
    const int y = (top + bottom) / 2 - (bottom - top) / 6;
    // The scan line lies a third of the way down the inked box, where it crosses strokes of the
    // glyphs. Soft counts in-between greys and edges counts changes between dark and bright.
    int soft = 0, edges = 0;
    bool inside = false;
    for (int x = 0; x < kWidth; ++x) {
        const int v = frame.At(x, y).r;
        if (v > 30 && v < 225) ++soft;
        if ((v > 128) != inside) {
            inside = !inside;
            ++edges;
        }
    }
    // Each stroke crossed gives two edges, so at least two strokes must be hit for the sharpness
    // check to mean something.
    EXPECT_GE(edges, 4);
    // An average of three grey pixels per edge is allowed. A glyph enlarged from a blurry source
    // would spread over many more.
    EXPECT_LE(soft, edges * 3);
}

TEST_F(RenderSceneTest, TheSunLightsTheFacesTurnedToIt) {
    render_->Settings().ambient = glm::vec3(0.2f);
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0}, CameraClear::Color);
    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetLocalEuler({0, 90, 0});  // shining along +x: lights the faces that look towards -x
    sun.AddComponent<Light>();
    auto white = Material::Make(ShaderKind::Lit);
    // Boxes turned 45 degrees so the camera sees a lit and an unlit face of each; the right one
    // is mirrored, which must not turn its lighting inside out.
    // Both share one mesh: the mirrored one must not be drawn in the other's run.
    std::shared_ptr<Mesh> cube;
    for (float x : {-2.0f, 2.0f}) {
        MeshRenderer& box = MakeBox({x, 0, 8}, white, glm::vec3(1.5f));
        if (cube) box.SetMesh(cube);
        cube = box.GetMesh();
        box.Object().SetLocalEuler({0, 45, 0});
        if (x > 0) box.Object().SetLocalScale({-1, 1, 1});
    }
    const Bitmap frame = Frame();
    for (float x : {-2.0f, 2.0f}) {
        const glm::vec2 litSide(camera.WorldToScreen({x - 0.35f, 0, 7.4f}));
        const glm::vec2 darkSide(camera.WorldToScreen({x + 0.35f, 0, 7.4f}));
        EXPECT_GT(Rgb(frame, litSide).r, 0.6f) << "box at x " << x;
        EXPECT_LT(Rgb(frame, darkSide).r, 0.3f) << "box at x " << x;
    }
}

// A program per key: no two keys may share one.
TEST(MeshProgramKeyTest, EveryKeyPacksApart) {
    std::set<std::uint32_t> packed;
    int keys = 0;
    for (const bool shadowed : {false, true}) {
        for (const bool glossy : {false, true}) {
            for (const bool textured : {false, true}) {
                for (const ShaderKind kind : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Emissive}) {
                    for (const FogMode fog : {FogMode::Off, FogMode::Linear, FogMode::Exponential}) {
                        packed.insert(MeshProgramKey{shadowed, glossy, textured, kind, fog}.Packed());
                        ++keys;
                    }
                }
            }
        }
    }
    EXPECT_EQ(packed.size(), static_cast<std::size_t>(keys));
}

// A program is made at most one a frame, the general one standing in meanwhile, and once made
// it is kept for its key.
TEST_F(RenderSceneTest, AProgramIsMadeOnceAndAtMostOneAFrame) {
    GlMeshPrograms programs;
    ASSERT_TRUE(programs.Init());
    const MeshProgramKey lit{};
    const MeshProgramKey glossy{.glossy = true};
    programs.BeginFrame();
    GlProgram& first = programs.For(lit);
    EXPECT_FALSE(programs.IsGeneral(first));
    EXPECT_TRUE(programs.IsGeneral(programs.For(glossy))) << "a second new program waits a frame";
    programs.BeginFrame();
    EXPECT_EQ(&programs.For(lit), &first);
    GlProgram& second = programs.For(glossy);
    EXPECT_FALSE(programs.IsGeneral(second));
    programs.BeginFrame();
    EXPECT_EQ(&programs.For(glossy), &second);
    EXPECT_EQ(&programs.For(lit), &first);
}

// Every kind of surface the game draws, in one picture: lit, unlit, glowing, glossy and
// textured boxes on a textured floor that takes their shadows, beside a floor that does not.
class ProgramsScene {
public:
    explicit ProgramsScene(RenderSettings& settings) {
        settings.shadows = {.enabled = true, .resolution = 512, .extent = 12.0f, .strength = 0.8f};
        settings.ambient = glm::vec3(0.3f);
        SceneObject& sun = SceneObject::Create("Sun");
        sun.SetLocalEuler({55, 160, 0});  // from behind the boxes: their shadows fall towards the camera
        sun_ = &sun.AddComponent<Light>();
        auto lit = Material::Make(ShaderKind::Lit, {0.9f, 0.3f, 0.2f, 1});
        auto unlit = Material::Make(ShaderKind::Unlit, {0.2f, 0.8f, 0.3f, 1});
        auto glow = Material::Make(ShaderKind::Emissive, {0.2f, 0.2f, 0.6f, 1});
        glow->SetEmissionColor({0.4f, 0.3f, 0.0f});
        auto gloss = Material::Make(ShaderKind::Lit, {0.8f, 0.8f, 0.9f, 1});
        gloss->SetGloss(0.9f);
        auto striped = Material::Make(ShaderKind::Lit);
        striped->SetMainTexture(ProceduralTextures::Stripes({0.9f, 0.9f, 0.1f}, {0.1f, 0.1f, 0.1f}, 4));
        // The first program asked for in a frame is made in it: a speck in a key of its own
        // takes that place, so every surface below is drawn by the stand-in in the first frame.
        auto speck = Material::Make(ShaderKind::Unlit);
        speck->SetMainTexture(ProceduralTextures::Concrete());
        Add({1.0f, 0.1f, 3.0f}, speck, glm::vec3(0.05f));
        auto floor = Material::Make(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1});
        floor->SetMainTexture(ProceduralTextures::Concrete());
        floor->SetGloss(0.2f);  // the floors differ only in taking shadows: so must their programs
        int i = 0;
        for (const auto& material : {lit, unlit, glow, gloss, striped}) {
            Add({-4.0f + 2.0f * static_cast<float>(i++), 0.75f, 6.0f}, material, glm::vec3(1.0f, 1.5f, 1.0f));
        }
        receiving_ = &Add({-2.5f, -0.05f, 5.0f}, floor, {5.0f, 0.1f, 10.0f});
        plain_ = &Add({2.5f, -0.05f, 5.0f}, floor, {5.0f, 0.1f, 10.0f});
        plain_->SetReceivesShadows(false);
    }
    /// Where the shadow of the box at `x` meets the floor.
    glm::vec3 ShadowOf(float x) const {
        const glm::vec3 top(x, 1.2f, 6.0f);
        const glm::vec3 d = sun_->Direction();
        return top - d * (top.y / d.y);
    }

private:
    MeshRenderer& Add(glm::vec3 at, std::shared_ptr<Material> material, glm::vec3 size) {
        SceneObject& o = SceneObject::Create("Part");
        o.SetPosition(at);
        return o.AddComponent<MeshRenderer>(MeshBuilder::Box(size), std::move(material));
    }

    Light* sun_ = nullptr;
    MeshRenderer* receiving_ = nullptr;
    MeshRenderer* plain_ = nullptr;
};

// Each draw gets a program made for what it needs, one new program a frame, the general program
// standing in until then: the first frame, drawn mostly by the stand-in, must match the frame
// drawn once every program is made, under each kind of fog.
TEST_F(RenderSceneTest, TheProgramsMadeForEachSurfaceDrawWhatTheirStandInDraws) {
    Camera& camera = MakeCamera({0, 4, -3}, {28, 0, 0});
    ProgramsScene scene(render_->Settings());
    for (const FogMode mode : {FogMode::Off, FogMode::Linear, FogMode::Exponential}) {
        SCOPED_TRACE(static_cast<int>(mode));
        render_->Settings().fog = {.mode = mode, .color = {0.6f, 0.7f, 0.8f}, .start = 2.0f, .end = 30.0f, .density = 0.05f};
        const Bitmap first = Frame();
        Bitmap settled = first;
        for (int frame = 0; frame < 24; ++frame) settled = Frame();
        float worst = 0.0f;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                worst = std::max(worst, Distance(Rgb(first, {x, y}), Rgb(settled, {x, y})));
            }
        }
        EXPECT_LE(worst, 3.0f / 255.0f);
    }
    // And the shadows are where they belong: on the floor that takes them, not on the other.
    render_->Settings().fog.mode = FogMode::Off;
    const Bitmap frame = Frame();
    const auto shade = [&](glm::vec3 at) { return Rgb(frame, glm::vec2(camera.WorldToScreen(at))).r; };
    const glm::vec3 onReceiving = scene.ShadowOf(-2.0f);
    const glm::vec3 onPlain = scene.ShadowOf(2.0f);
    EXPECT_LT(shade(onReceiving), 0.7f * shade(onReceiving + glm::vec3(0, 0, -2.5f)));
    EXPECT_NEAR(shade(onPlain), shade(onPlain + glm::vec3(0, 0, -2.5f)), 0.08f);
}

// The shadowed square lies ahead of the camera whichever way the sun shines: the boxes in
// front of it throw shadows with the sun on any side.
TEST_F(RenderSceneTest, ShadowsFallAheadOfTheCameraWithTheSunOnAnySide) {
    MakeCamera({0, 4, -3}, {28, 0, 0});
    ProgramsScene scene(render_->Settings());
    for (const float yaw : {-180.0f, -120.0f, -60.0f, 0.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(yaw);
        Light::Main()->Object().SetLocalEuler({42, yaw, 0});
        render_->Settings().shadows.enabled = true;
        const Bitmap shadowed = Frame();
        render_->Settings().shadows.enabled = false;
        const Bitmap plain = Frame();
        int darker = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (Rgb(plain, {x, y}).r - Rgb(shadowed, {x, y}).r > 0.05f) ++darker;
            }
        }
        EXPECT_GT(darker, kWidth * kHeight / 2500) << "shadowed pixels";
    }
}

// The lower levels: the scene drawn smaller and scaled up, no shadow map at the lowest, the
// far plane drawn in; the interface stays pixel-exact at the window's size.
TEST_F(RenderSceneTest, LowerQualityShedsSceneDetailAndKeepsTheInterfaceSharp) {
    MakeCamera({0, 4, -3}, {28, 0, 0}).SetClipPlanes(0.3f, 1000.0f);
    ProgramsScene scene(render_->Settings());
    auto far = Material::Make(ShaderKind::Unlit, {1, 0, 1, 1});
    MakeBox({0, -137, 800}, far, glm::vec3(120.0f));  // 800 m out, low in the view: inside the far plane at high only
    const Rect2D mark{101, 51, 1, 1};
    Subscription hud = render_->Canvas().AddPainter(0, [&](DrawList2D& list) { list.AddRect(mark, {1, 1, 1, 1}); });
    auto magenta = [](const Bitmap& b) {
        int n = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) n += Distance(glm::vec3(b.ColorAt(x, y)), {1, 0, 1}) < 0.05f;
        return n;
    };
    const Bitmap high = Frame();
    const int highDrawn = render_->Stats().meshesDrawn;
    render_->SetQualityLevel(QualityLevel::Low);
    const Bitmap low = Frame();
    EXPECT_GT(magenta(high), 100) << "the far box shows at the highest level";
    EXPECT_EQ(magenta(low), 0) << "and lies past the lowest level's far plane";
    EXPECT_EQ(render_->Stats().meshesDrawn, highDrawn - 1);
    for (const Bitmap* frame : {&high, &low}) {
        EXPECT_EQ(frame->Width(), kWidth);
        EXPECT_EQ(frame->At(101, 51), glm::u8vec4(255, 255, 255, 255)) << "a one-pixel mark stays one pixel";
        EXPECT_NE(frame->At(102, 51), glm::u8vec4(255, 255, 255, 255));
    }
    // Without the shadow map the floor behind the boxes is as bright as in an unshadowed frame.
    render_->Settings().shadows.enabled = false;
    const Bitmap plain = Frame();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differing += Distance(Rgb(plain, {x, y}), Rgb(low, {x, y})) > 0.02f;
    EXPECT_EQ(differing, 0) << "the lowest level casts no shadows";
    render_->SetQualityLevel(QualityLevel::High);
}

TEST_F(RenderSceneTest, SwitchedOffCamerasDrawNothing) {
    Camera& back = MakeCamera({0, 0, 0}, {0, 0, 0}, CameraClear::Color);
    back.SetClearColor({1, 0, 0, 1});
    Camera& front = MakeCamera({0, 0, 0}, {0, 0, 0}, CameraClear::Color);
    front.SetClearColor({0, 1, 0, 1});
    // Both cameras clear the full picture, so the one drawn last decides its colour.
    front.SetDepth(1.0f);
    const glm::vec2 center(kWidth / 2, kHeight / 2);
    EXPECT_LT(Distance(Rgb(Frame(), center), {0, 1, 0}), 0.01f) << "the higher depth draws last";
    // Switching the front camera off must uncover the red one in the next frame, with no other
    // change to the scene.
    front.SetEnabled(false);
    EXPECT_LT(Distance(Rgb(Frame(), center), {1, 0, 0}), 0.01f);
    back.SetEnabled(false);
    // With no camera left the frame is black, not a leftover of the frame before.
    EXPECT_LT(Distance(Rgb(Frame(), center), {0, 0, 0}), 0.01f);
    EXPECT_EQ(render_->Stats().cameras, 0);
}

TEST_F(RenderSceneTest, SoftwareGlDrawsWithoutMultisamplingByDefault) {
    EXPECT_EQ(render_->Multisample(), 0) << "tests run on Mesa's software renderer";
}

TEST_F(RenderSceneTest, MultisamplingSoftensGeometryEdges) {
    // The renderer and engine are passed in because the test swaps the fixture's engine for
    // another one halfway through.
    auto countSoftEdgePixels = [](RenderSystem& render, Engine& engine) {
        engine.RunFrame();
        const auto frame = render.ReadFrame();
        int soft = 0;
        for (int x = 0; x < frame->Width(); ++x) {
            for (int y = 0; y < frame->Height(); ++y) {
                const int g = frame->At(x, y).g;
                // The box is pure green on black, so a green value in between can come just from
                // an edge blended with the background.
                soft += (g > 20 && g < 235) ? 1 : 0;
            }
        }
        return soft;
    };
    MakeCamera({0, 0, 0}, {0, 0, 0}, CameraClear::Color);
    SceneObject& box = SceneObject::Create("Box");
    box.SetPosition({0, 0, 6});
    box.SetLocalEuler({0, 0, 30});  // slanted edges alias without samples
    box.AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), Material::Make(ShaderKind::Unlit, {0, 1, 0, 1}));
    const int hard = countSoftEdgePixels(*render_, *engine_);

    // The same scene on a fresh engine whose renderer uses four samples.
    render_ = nullptr;
    // The old engine is destroyed before the new one is built. Assigning directly would run
    // make_unique first and leave two engines alive at once on the same window.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    // The new engine has a screen of its own, so the size set in SetUp has to be repeated.
    engine_->GetScreen().SetSize(window_->DrawableWidth(), window_->DrawableHeight());
    auto& multisampled = engine_->AddSystem<RenderSystem>(window_.get(), RenderOptions{.multisample = 4});
    // A context may refuse multisampling and report zero samples; the comparison would then have
    // nothing to show.
    if (multisampled.Multisample() == 0) GTEST_SKIP() << "this GL offers no multisampled targets";
    MakeCamera({0, 0, 0}, {0, 0, 0}, CameraClear::Color);
    SceneObject& again = SceneObject::Create("Box");
    again.SetPosition({0, 0, 6});
    again.SetLocalEuler({0, 0, 30});
    again.AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), Material::Make(ShaderKind::Unlit, {0, 1, 0, 1}));
    const int smooth = countSoftEdgePixels(multisampled, *engine_);
    // Without samples a pixel is either box or background, even along the slanted edges.
    EXPECT_EQ(hard, 0);
    EXPECT_GT(smooth, 100) << "edge pixels blend the box into the background";
}

TEST_F(RenderSceneTest, MeshesOutsideTheViewAreCulled) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, CameraClear::Color);
    auto material = Material::Make(ShaderKind::Lit);
    // The camera sits at the origin looking along +z: this box is in view, the next lies behind
    // it, and the last is far off to the side.
    MakeBox({0, 0, 10}, material);
    MakeBox({0, 0, -10}, material);
    MakeBox({500, 0, 10}, material);
    // The picture itself isn't needed; running the frame fills in the counters read below.
    Frame();
    EXPECT_EQ(render_->Stats().meshesDrawn, 1);
    EXPECT_EQ(render_->Stats().meshesCulled, 2);
}

TEST_F(RenderSceneTest, VignetteDarkensCornersAndTheLookupGrades) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, CameraClear::Color).SetClearColor({0.5f, 0.5f, 0.5f, 1});
    auto& post = SceneObject::Create("Post").AddComponent<PostProcessSettings>();
    post.SetVignettePower(2.0f);
    Bitmap frame = Frame();
    // The vignette must leave the centre at the clear colour while pulling the corner from 0.5 to
    // below 0.15.
    EXPECT_LT(Distance(Rgb(frame, {kWidth / 2, kHeight / 2}), glm::vec3(0.5f)), 0.02f);
    EXPECT_LT(Rgb(frame, {1, 1}).r, 0.15f);
    // The vignette is turned off first so that the colour change measured next is due to the
    // lookup alone.
    post.SetVignettePower(0.0f);
    post.SetColorLookup(PostProcessSettings::MakeColorLookup(1.0f, 1.0f, 1.0f));
    // The lookup is blended in by its intensity, so full strength makes the shift large enough to
    // measure.
    post.SetColorLookupIntensity(1.0f);
    frame = Frame();
    const glm::vec3 graded = Rgb(frame, {kWidth / 2, kHeight / 2});
    // The clear colour is a neutral grey, so a gap between red and blue can come just from the
    // grade.
    EXPECT_GT(graded.r, graded.b + 0.08f) << "a warm grade lifts red over blue";
}

TEST_F(RenderSceneTest, ParticlesShowAsBillboards) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, CameraClear::Color);
    SceneObject& emitter = SceneObject::Create("Sparks");
    emitter.SetPosition({0, 0, 6});
    // Nothing is emitted by rate, so Emit(1) gives exactly one particle. Without speed it stays
    // near the middle of the view, and equal start and end values keep its look constant as it
    // ages.
    auto& sparks = emitter.AddComponent<ParticleSystem>(ParticleSettings{
        .emissionRate = 0.0f, .lifetime = 5.0f, .speed = 0.0f, .startSize = 1.0f, .endSize = 1.0f,
        .startColor = {1, 1, 1, 1}, .endColor = {1, 1, 1, 1}, .additive = true});
    sparks.Emit(1);
    const Bitmap frame = Frame();
    // Additive blending over black leaves the particle's own white; the corner check shows that
    // the billboard doesn't fill the screen.
    EXPECT_GT(Rgb(frame, {kWidth / 2, kHeight / 2}).r, 0.8f);
    EXPECT_LT(Rgb(frame, {10, 10}).r, 0.05f);
    EXPECT_EQ(render_->Stats().particles, 1);
}

TEST_F(RenderSceneTest, ScreenshotsArePngsOfTheLastFrame) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, CameraClear::Color).SetClearColor({0.2f, 0.4f, 0.6f, 1});
    const SpriteAtlas atlas = SpriteArt::BuildAtlas(ColorTheme::Get(ThemeId::Future));
    // The painter refers to atlas, which is declared first and so outlives the subscription.
    Subscription hud = render_->Canvas().AddPainter(0, [&](DrawList2D& list) {
        list.AddImage({.sprite = atlas.Find(sprite_names::kCoin), .rect = {10, 10, 128, 128}});
    });
    const Bitmap frame = Frame();
    testing::TempDir dir;
    // Nothing here creates the shots folder, so Screenshot has to make it on the way.
    const auto path = dir.path() / "shots" / "last.png";
    ASSERT_TRUE(render_->Screenshot(path));
    // libpng's simplified reading needs a zeroed struct with the version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Set between the two read calls, the format makes libpng deliver four bytes per pixel
    // whatever the file stores, matching the layout of frame.Bytes().
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which is the layout the buffer size was
    // computed for.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(static_cast<int>(image.width), frame.Width());
    EXPECT_EQ(static_cast<int>(image.height), frame.Height());
    EXPECT_EQ(pixels, frame.Bytes());
    // The clear colour in bytes: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153. The point lies
    // well clear of the coin, which ends at 138.
    EXPECT_EQ(frame.At(500, 500), glm::u8vec4(51, 102, 153, 255));
    // The middle of the coin's rect, 10 + 128 / 2 = 74.
    EXPECT_NE(frame.At(74, 74), frame.At(500, 500)) << "the coin is drawn";
}

// The same shaders on OpenGL ES 3.0, the mobile path: they must compile and draw alike.
TEST(RenderEsTest, TheEsContextDrawsTheSameScene) {
    // Repeated here because this test doesn't use the fixture and may be run by itself.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Window::Open({.title = "es test", .width = 320, .height = 240, .vsync = false, .hidden = true, .openGlEs = true});
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine";
    Engine engine;
    engine.GetScreen().SetSize(window->DrawableWidth(), window->DrawableHeight());
    auto& render = engine.AddSystem<RenderSystem>(window.get());
    // By now a context exists, so failing to draw is an error and not a reason to skip.
    ASSERT_TRUE(render.Drawing()) << "the shaders must build as GLSL ES 3.00";
    SceneObject::Create("Camera").AddComponent<Camera>();
    SceneObject& box = SceneObject::Create("Box");
    box.SetPosition({0, 0, 5});
    box.AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), Material::Make(ShaderKind::Unlit, {0, 1, 0, 1}));
    // Turning the vignette on brings post-processing into the frame, so that pass is exercised on
    // ES too.
    SceneObject::Create("Post").AddComponent<PostProcessSettings>().SetVignettePower(1.0f);
    Subscription hud = render.Canvas().AddPainter(0, [](DrawList2D& list) { list.AddRect({0, 0, 20, 20}, {1, 0, 0, 1}); });
    engine.RunFrame();
    const auto frame = render.ReadFrame();
    ASSERT_TRUE(frame.has_value());
    // The box covers the centre, where the vignette leaves the colour at its full value.
    EXPECT_EQ(frame->At(frame->Width() / 2, frame->Height() / 2), glm::u8vec4(0, 255, 0, 255));
    // The corner would be darkened by the vignette, yet the rect keeps its full red: the 2D layer
    // is drawn over the finished picture.
    EXPECT_EQ(frame->At(5, 5), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace stuntway
