// Renders the showcase scene in each colour theme to PNGs, to look at the art:
//   stuntway-render-demo [OUTPUT_FOLDER]
// Without a display it uses SDL's offscreen driver.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "demo/DemoScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteArt.h"
#include "platform/render/Window.h"

// Every picture gets an engine of its own inside a loop pass or block, while all share the one
// window. The window is declared first, so it outlives each render system that holds its raw
// pointer. A failed picture only adds to the count and the rest are still tried; the exit code is
// 0 when none failed.
int main(int argc, char** argv) {
    using namespace stuntway;
    // Pictures to look at: worth the extra fill of four samples even on software GL.
    constexpr RenderOptions kLook{.multisample = 4};
    const std::filesystem::path out = argc > 1 ? argv[1] : ".";
    // The last argument 0 keeps a video driver the user has already set. This has to run before
    // the window opens, because SDL reads the variable when its video part starts.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Window::Open({.title = "render demo", .width = 1280, .height = 720, .hidden = true});
    if (!window) {
        std::cerr << "render demo: no OpenGL window available\n";
        return 1;
    }
    int failures = 0;
    for (ThemeId theme : {ThemeId::Present, ThemeId::PostApocalyptic, ThemeId::Future}) {
        Engine engine({.headless = true});
        engine.GetScreen().SetSize(window->DrawableWidth(), window->DrawableHeight());
        auto& render = engine.AddSystem<RenderSystem>(window.get(), kLook);
        demo::BuildWorld(theme);
        // The subscription needs a name to live through the frames and the screenshot. Declared
        // after the engine, it is destroyed before it.
        Subscription hud = demo::AddHud(render.Canvas(), theme);
        engine.RunFrames(30);
        const auto path = out / ("render-demo-" + std::string(ColorTheme::Get(theme).name) + ".png");
        const SpriteAtlas atlas = SpriteArt::BuildAtlas(ColorTheme::Get(theme));
        // The sprite sheet is written straight from the atlas pixels and needs no rendered frame.
        // A theme named "x" gives render-demo-x.png and render-demo-sprites-x.png.
        const auto sheet = out / ("render-demo-sprites-" + std::string(ColorTheme::Get(theme).name) + ".png");
        if (!PngWriter::Write(atlas.AtlasTexture()->Pixels(), sheet)) ++failures;
        if (render.Screenshot(path)) {
            std::cout << path.string() << ": " << render.Stats().meshesDrawn << " meshes, " << render.Stats().particles
                      << " particles, " << render.Stats().batches2D << " 2D batches\n";
        } else {
            ++failures;
        }
    }
    {
        // A close look at the car, as a garage would show it.
        Engine engine({.headless = true});
        engine.GetScreen().SetSize(window->DrawableWidth(), window->DrawableHeight());
        auto& render = engine.AddSystem<RenderSystem>(window.get(), kLook);
        SceneObject& camera = demo::BuildWorld(ThemeId::Present);
        // The lookup goes by object name, so it depends on the name the scene builder uses.
        SceneObject* car = SceneObject::Find("Car");
        // Both points are in the car's own space, where +z is forward: the camera stands to one
        // side and ahead, about 6 units away on the ground plane, and aims 0.6 above the car's
        // origin.
        camera.SetPosition(car->TransformPoint({4.5f, 2.2f, 4.0f}));
        camera.LookAt(car->TransformPoint({0.0f, 0.6f, 0.0f}));
        engine.RunFrames(2);
        failures += render.Screenshot(out / "render-demo-car.png") ? 0 : 1;
    }
    {
        // The present era at night: stars, a moon and a dark fog.
        Engine engine({.headless = true});
        engine.GetScreen().SetSize(window->DrawableWidth(), window->DrawableHeight());
        auto& render = engine.AddSystem<RenderSystem>(window.get(), kLook);
        demo::BuildWorld(ThemeId::Present);
        // These overrides come after the world is built, since that sets up the theme's own sky
        // and fog.
        auto& settings = render.Settings();
        settings.sky = SkyMaterial::MakeNight({0.01f, 0.02f, 0.07f}, {0.08f, 0.12f, 0.25f}, 0.015f);
        settings.sky->sunDirection = {0.4f, 0.45f, 1.0f};
        // Linear fog grows evenly between the two distances: at 170 it is (170 - 40) / (300 - 40),
        // or half.
        settings.fog = {.mode = FogMode::Linear, .color = {0.06f, 0.08f, 0.16f}, .start = 40.0f, .end = 300.0f};
        settings.ambient = {0.12f, 0.14f, 0.24f};
        SceneObject::Find("Sun")->GetComponent<Light>()->SetColor({0.35f, 0.4f, 0.6f});
        Subscription hud = demo::AddHud(render.Canvas(), ThemeId::Present);
        engine.RunFrames(2);
        failures += render.Screenshot(out / "render-demo-night.png") ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
