/*
 * Feeds the engine model wheel revolutions, throttle, limits and gear ratios by hand, with no car
 * or physics around it. One test reads the torque of a fresh engine per case after repeated equal
 * updates. The other sweeps a single engine up through its gears and then drops it to rest, so its
 * last checks build on the state the sweep left.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/EngineModel.h"

namespace stuntway {
namespace {

const std::vector<float> kRatios{3.3f, 2.2f, 1.6f, 1.2f, 0.95f};

TEST(EngineModelTest, TorqueByLimitsAndRevolutions) {
    struct Case {
        const char* name;
        float wheelRpm;
        float throttle;
        float idle;
        float max;
        bool torque;
    };
    const Case cases[] = {
        {"running engine pulling away", 0, 1, 1000, 8000, true},
        {"switched-off limits pulling away", 0, 1, 10, 100, false},
        {"switched-off limits rolling", 30, 1, 10, 100, false},
        {"at the maximum revolutions", 2000, 1, 1000, 5000, false},
        {"idling", 0, 0, 1000, 8000, true},
        {"zero limits", 0, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineModel engine;
        for (int i = 0; i < 10; ++i) engine.Update(c.wheelRpm, c.throttle, c.idle, c.max, kRatios, 3.4f);
        EXPECT_EQ(engine.TorqueFraction(c.max) > 0.0f, c.torque) << "rpm " << engine.Rpm();
        EXPECT_GE(engine.Rpm(), c.idle);
    }
}

TEST(EngineModelTest, GearboxShiftsUpWithSpeedAndDownWhenSlowing) {
    EngineModel engine;
    int lastGear = 0;
    for (float wheelRpm = 0.0f; wheelRpm < 2200.0f; wheelRpm += 5.0f) {
        engine.Update(wheelRpm, 1.0f, 1000.0f, 8000.0f, kRatios, 3.4f);
        // Equality is allowed because many steps of 5 pass within one gear; only a shift down
        // while speeding up fails.
        EXPECT_GE(engine.Gear(), lastGear);
        EXPECT_LT(engine.Rpm(), 8000.0f);
        lastGear = engine.Gear();
    }
    // kRatios holds five ratios, so index 4 is the top gear.
    EXPECT_EQ(lastGear, 4);
    for (int i = 0; i < 10; ++i) engine.Update(0.0f, 0.0f, 1000.0f, 8000.0f, kRatios, 3.4f);
    EXPECT_EQ(engine.Gear(), 0);
    EXPECT_FLOAT_EQ(engine.Rpm(), 1000.0f);
}

}  // namespace
}  // namespace stuntway
