/*
 * Turns the parsed flags into a running set of engine systems and hands back the window and the
 * renderer. The flags first become settings for the desktop services and the window. Whether a
 * window opened then decides if screen size and window system are set up, and whether sound and
 * drawing run without one. The systems keep using the window that the returned Platform owns, so
 * that Platform has to outlive the engine.
 */
#include "app/PlatformSetup.h"

#include <cstdio>

#include "platform/anim/AnimSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/ReachabilitySource.h"
#include "platform/sdk/StandInAdNetwork.h"
#include "platform/render/Window.h"
#include "platform/render/WindowSystem.h"
#include "platform/system/DesktopSystem.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/UiSystem.h"
#include "services/PromotionPictures.h"

namespace stuntway::app {

namespace {
WindowSettings WindowSettingsFrom(const Options& options) {
    WindowSettings settings;
    settings.fullscreen = options.fullscreen;
    settings.openGlEs = options.gles;
    // Without a requested size, the defaults of WindowSettings stay in place.
    if (options.windowSize) {
        settings.width = options.windowSize->first;
        settings.height = options.windowSize->second;
    }
    return settings;
}
}  // namespace

Platform SetUpPlatform(Engine& engine, const Options& options, const std::filesystem::path& dataDir) {
    Platform platform;
    DesktopSystemSettings desktop{
        .dataDir = dataDir, .offline = options.offline, .online = options.online, .headless = options.headless};
    if (options.packageId) desktop.packageIdentifier = *options.packageId;
    // The only pictures the game decodes are the downloaded promotion pictures.
    desktop.imageLimits = game::kPromotionPictureLimits;
    auto& services = engine.AddSystem<SystemServices>(MakeDesktopSystem(engine.Queue(), desktop));
    if (!options.headless) {
        platform.window = Window::Open(WindowSettingsFrom(options));
        if (!platform.window) std::printf("stuntway: the window did not open; running headless\n");
    }
    if (platform.window) {
        // Taken from the opened window, not from the flags, and set before the interface and
        // render systems are added.
        engine.GetScreen().SetSize(platform.window->DrawableWidth(), platform.window->DrawableHeight());
        engine.AddSystem<WindowSystem>(*platform.window, dataDir / "screenshots");
    }
    engine.AddSystem<PhysicsSystem>();
    engine.AddSystem<UiSystem>();
    engine.AddSystem<StandInAdNetwork>(ReachabilityOf(services.GetApp()));
    engine.AddSystem<AnimSystem>();
    engine.AddSystem<NavSystem>();
    // A window that failed to open counts as headless here, although options.headless is still
    // false.
    engine.AddSystem<AudioSystem>(AudioDeviceOptions{.headless = options.headless || !platform.window});
    // Added without a window too, with a null pointer, so callers can dereference platform.render
    // in a headless run.
    platform.render = &engine.AddSystem<RenderSystem>(platform.window.get());
    return platform;
}

}  // namespace stuntway::app
