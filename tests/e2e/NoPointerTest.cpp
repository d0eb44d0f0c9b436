// The way into a level and through its pause without a pointer, headless: keys and gamepad
// buttons only, with the focus checked on every screen on the way.
#include <gtest/gtest.h>

#include "support/ProgramFixture.h"

namespace stuntway {
namespace {

class NoPointerTest : public testing::ProgramFixture {};

bool Has(const testing::ProgramResult& result, const std::string& text) {
    return result.output.find(text) != std::string::npos;
}

TEST_F(NoPointerTest, KeysAndTheGamepadTakeAPlayerFromTheConsentIntoALevelAndThroughItsPause) {
    // Offline: no advert comes between the screens (closing one by key is the overlay's test).
    const auto result =
        Run({"--headless", "--offline", "--trace", "--seconds", "60", "--script", WriteScript(R"(
at 6 expect-focus Accept
at 6 key Return
at 9 expect-scene MainMenu
at 9 expect-focus Play
at 9.5 key Escape
at 10 expect-focus Quit No
at 10.5 pad B
at 11 expect-focus Play
at 11.5 key Left
at 12 expect-focus Quit
at 12.5 pad DPadRight
at 13 pad A
at 16 expect-scene ModeSelection
at 16 expect-focus Present
at 16.5 key Escape
at 19 expect-scene MainMenu
at 19 key Return
at 22 key Return
at 25 expect-scene LevelSelection
at 25 expect-focus Level 1
at 25 key Return
at 28 expect-scene VehicleSelection
at 28 expect-focus New Vehicle OK
at 28 key Return
at 29 expect-focus Start
at 29 key Return
at 33 expect-scene Gameplay
at 44 expect-focus StartButton
at 44 key Space
at 50 key Escape
at 50.5 expect-focus Resume
at 51 key Escape
at 54 key Return
at 56 quit
)")});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Has(result, "event: GameStartEvent")) << result.output;
}

}  // namespace
}  // namespace stuntway
