#pragma once
// How fast a windowed run draws: the display's own sync where it works, and a cap at the
// display's refresh rate where it does not (or the player's setting, or --max-fps), and a low
// rate while a menu sits untouched.
#include "app/CommandLine.h"
#include "platform/engine/FramePacer.h"

namespace stuntway {
class StoredSettings;
class Window;
}  // namespace stuntway

namespace stuntway::app {

/// Stored integer: the player's frame-rate cap; absent or 0 means the display's refresh rate.
inline constexpr const char* kMaxFramesPerSecondKey = "MaxFramesPerSecond";

FramePacerSettings PacingFor(const Options& options, const Window& window, const StoredSettings& settings);

}  // namespace stuntway::app
