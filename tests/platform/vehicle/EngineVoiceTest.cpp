// The engine's voice from its state: the ends of the revolution band, and how load, gear and a
// gear change move the pitch and volume against the same engine without them.
#include <gtest/gtest.h>

#include "platform/vehicle/EngineVoice.h"

namespace stuntway {
namespace {

TEST(EngineVoiceTest, IdleAndTheLimitOffLoadSpanTheBand) {
    const EngineVoice idle = EngineVoiceFor({.revs = 0.0f});
    const EngineVoice limit = EngineVoiceFor({.revs = 1.0f});
    EXPECT_NEAR(idle.pitch, 0.7f, 1e-5f);
    EXPECT_NEAR(limit.pitch, 2.0f, 1e-5f);
    EXPECT_GT(idle.volume, 0.0f) << "an idling engine is heard";
    EXPECT_LT(idle.volume, limit.volume);
    EXPECT_LE(EngineVoiceFor({.revs = 1.0f, .load = 1.0f}).volume, 1.0f);
}

struct Change {
    const char* name;
    EngineState changed;
    int pitch;   // -1 lower, 0 same, +1 higher than the plain state
    int volume;  // likewise
};

TEST(EngineVoiceTest, LoadGearAndAShiftShadeTheSameRevolutions) {
    const EngineState plain{.revs = 0.5f, .load = 0.0f, .gear = 1, .sinceShift = 1.0f};
    const EngineVoice base = EngineVoiceFor(plain);
    const Change changes[] = {
        {"under load", {.revs = 0.5f, .load = 1.0f, .gear = 1, .sinceShift = 1.0f}, +1, +1},
        {"a higher gear", {.revs = 0.5f, .load = 0.0f, .gear = 4, .sinceShift = 1.0f}, -1, 0},
        {"just shifted", {.revs = 0.5f, .load = 0.0f, .gear = 1, .sinceShift = 0.0f}, 0, -1},
        {"the shift's dip is over", {.revs = 0.5f, .load = 0.0f, .gear = 1, .sinceShift = kShiftDipSeconds}, 0, 0},
    };
    const auto sign = [](float d) { return d > 1e-5f ? 1 : d < -1e-5f ? -1 : 0; };
    for (const Change& c : changes) {
        const EngineVoice voice = EngineVoiceFor(c.changed);
        EXPECT_EQ(sign(voice.pitch - base.pitch), c.pitch) << c.name;
        EXPECT_EQ(sign(voice.volume - base.volume), c.volume) << c.name;
    }
    EXPECT_GT(EngineVoiceFor({.revs = 0.5f, .gear = 1, .sinceShift = 0.0f}).volume, 0.4f * base.volume)
        << "a shift lifts off, it does not cut out";
    EXPECT_GT(EngineVoiceFor({.revs = 0.0f, .gear = 50}).pitch, 0.5f) << "no gear pushes the pitch to nothing";
}

}  // namespace
}  // namespace stuntway
