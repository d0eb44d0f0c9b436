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

FramePacerSettings PacingFrom(const PacingInputs& in) {
    FramePacerSettings pacing{.idleFramesPerSecond = kMenuIdleRate};
    const double displayRate = in.refreshRate > 0 ? in.refreshRate : kFallbackRefreshRate;
    if (in.maxFps) {
        pacing.framesPerSecond = *in.maxFps;
        // "No cap" holds in the menus too: an idle rate would cap them after all.
        if (*in.maxFps == 0.0) pacing.idleFramesPerSecond = 0.0;
    } else if (in.storedCap > 0) {
        pacing.framesPerSecond = in.storedCap;
    } else {
        // A claimed display sync is not trusted (virtual displays and some drivers claim it and
        // swap at once): the cap sits just above the display's rate, where a working sync never
        // waits on it and a missing one is caught.
        pacing.framesPerSecond = in.displaySync ? displayRate * kAboveSyncedRate : displayRate;
    }
    return pacing;
}

FramePacerSettings PacingFor(const Options& options, const Window& window, const StoredSettings& settings) {
    const FramePacerSettings pacing = PacingFrom({.maxFps = options.maxFps,
                                                  .storedCap = settings.GetInt(kMaxFramesPerSecondKey),
                                                  .refreshRate = window.RefreshRate(),
                                                  .displaySync = window.SwapInterval() != 0});
    Log().debug("[frame] pacing at {} frames a second ({}), idle {}", pacing.framesPerSecond,
                window.SwapInterval() != 0 ? "display sync" : "no display sync", pacing.idleFramesPerSecond);
    return pacing;
}

}  // namespace stuntway::app
