// How fast a windowed run draws, from --max-fps, the stored cap and the display.
#include <gtest/gtest.h>

#include "app/FramePacing.h"

namespace stuntway::app {
namespace {

TEST(FramePacingTest, TheCapAndTheMenusIdleRateFollowTheFlagTheSettingAndTheDisplay) {
    struct Case {
        const char* what;
        PacingInputs in;
        double framesPerSecond;
        double idle;
    };
    // A row sets only the inputs it is about and leaves the others at their PacingInputs defaults,
    // so {} is a run without flag, cap or known refresh rate, paced at 60. The flag's 144 beats
    // both the cap of 50 and the display's 60. With displaySync a 60 Hz display is paced at 63,
    // while 75 without it stays 75.
    const Case cases[] = {
        {"--max-fps 0 lifts the cap, in the menus too", {.maxFps = 0.0, .refreshRate = 60}, 0.0, 0.0},
        {"--max-fps 144", {.maxFps = 144.0, .storedCap = 50, .refreshRate = 60}, 144.0, 30.0},
        {"the stored cap", {.storedCap = 50, .refreshRate = 60}, 50.0, 30.0},
        {"the display's rate", {.refreshRate = 75}, 75.0, 30.0},
        {"just above a synced display", {.refreshRate = 60, .displaySync = true}, 63.0, 30.0},
        {"an unknown display", {}, 60.0, 30.0},
    };
    for (const Case& c : cases) {
        const FramePacerSettings pacing = PacingFrom(c.in);
        EXPECT_DOUBLE_EQ(pacing.framesPerSecond, c.framesPerSecond) << c.what;
        EXPECT_DOUBLE_EQ(pacing.idleFramesPerSecond, c.idle) << c.what;
    }
}

}  // namespace
}  // namespace stuntway::app
