#pragma once
// How fast a windowed run draws: the display's own sync where it works, and a cap at the
// display's refresh rate where it does not (or the player's setting, or --max-fps), and a low
// rate while a menu sits untouched.
#include <optional>

#include "app/CommandLine.h"
#include "platform/engine/FramePacer.h"

namespace stuntway {
class StoredSettings;
class Window;
}  // namespace stuntway

namespace stuntway::app {

/// Stored integer: the player's frame-rate cap; absent or 0 means the display's refresh rate.
inline constexpr const char* kMaxFramesPerSecondKey = "MaxFramesPerSecond";

/// What the pacing is chosen from.
struct PacingInputs {
    /// --max-fps; 0 lifts every cap, the menus' idle rate included.
    std::optional<double> maxFps;
    /// The stored cap; 0 when the player set none.
    int storedCap = 0;
    /// The display's refresh rate; 0 when unknown.
    int refreshRate = 0;
    /// The window swaps in step with the display (or claims to).
    bool displaySync = false;
};

FramePacerSettings PacingFrom(const PacingInputs& inputs);
FramePacerSettings PacingFor(const Options& options, const Window& window, const StoredSettings& settings);

}  // namespace stuntway::app
