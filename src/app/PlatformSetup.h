#pragma once
// Adds the platform systems to an engine in the order the frame needs them: outside services,
// window (device polling), physics (fixed steps), interface (pointer events), animation, agents, sound, rendering.
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace stuntway {
class Engine;
class Window;
class RenderSystem;
}  // namespace stuntway

namespace stuntway::app {

struct Platform {
    std::unique_ptr<Window> window;  // null when headless
    RenderSystem* render = nullptr;
};

/// Opens the window (unless headless) and adds every platform system to `engine`. A window that
/// does not open leaves the game running headless, with a line that says so.
Platform SetUpPlatform(Engine& engine, const Options& options, const std::filesystem::path& dataDir);

}  // namespace stuntway::app
