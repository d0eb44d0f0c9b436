#include "app/FramePacing.h"

#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "platform/render/Window.h"

namespace stuntway::app {

namespace {
constexpr double kFallbackRefreshRate = 60.0;
constexpr double kMenuIdleRate = 30.0;
constexpr double kAboveSyncedRate = 1.05;
}  // namespace

FramePacerSettings PacingFor(const Options& options, const Window& window, const StoredSettings& settings) {
    FramePacerSettings pacing{.idleFramesPerSecond = kMenuIdleRate};
    const int refresh = window.RefreshRate();
    const double displayRate = refresh > 0 ? refresh : kFallbackRefreshRate;
    const int stored = settings.GetInt(kMaxFramesPerSecondKey);
    if (options.maxFps) {
        pacing.framesPerSecond = *options.maxFps;
    } else if (stored > 0) {
        pacing.framesPerSecond = stored;
    } else {
        // A claimed display sync is not trusted (virtual displays and some drivers claim it and
        // swap at once): the cap sits just above the display's rate, where a working sync never
        // waits on it and a missing one is caught.
        pacing.framesPerSecond = window.SwapInterval() != 0 ? displayRate * kAboveSyncedRate : displayRate;
    }
    Log().debug("[frame] pacing at {} frames a second ({}), idle {}", pacing.framesPerSecond,
                window.SwapInterval() != 0 ? "display sync" : "no display sync", pacing.idleFramesPerSecond);
    return pacing;
}

}  // namespace stuntway::app
