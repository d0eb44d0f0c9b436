/*
 * Builds the whole set of synthesised clips at a low sample rate and checks that the sound slots
 * filled from it each hold the clip meant for them.
 */
#include <gtest/gtest.h>

#include "platform/audio/Synthesiser.h"
#include "services/SynthesisedSounds.h"

namespace stuntway::game {
namespace {

TEST(SynthesisedSoundsTest, EverySlotGetsItsClip) {
    const Synthesiser synth({.sampleRate = 8000});
    const SoundAssetsManager s = SoundAssetsFrom(synth.BuildAll());
    // Pairs the address of each slot with the name its clip must carry, so two swapped clips show
    // up as wrong names.
    const std::pair<const ClipPtr*, std::string_view> slots[] = {
        {&s.buttonPress, Synthesiser::kButtonPress},
        {&s.mainMenu, Synthesiser::kMenuTheme},
        {&s.presentMode, Synthesiser::kPresentMode},
        {&s.retroMode, Synthesiser::kPostApocalypticMode},
        {&s.futureMode, Synthesiser::kFutureMode},
        {&s.levelComplete, Synthesiser::kLevelComplete},
        {&s.levelCompleteEffects, Synthesiser::kFinish},
        {&s.levelFail, Synthesiser::kLevelFail},
        {&s.brakeSound, Synthesiser::kBrakeScreech},
        {&s.mirrorBreak, Synthesiser::kGlassBreak},
        {&s.coinsSfx, Synthesiser::kCoins},
    };
    for (const auto& [slot, name] : slots) {
        // Ends the test on an empty slot, as the next line dereferences it.
        ASSERT_TRUE(*slot) << name;
        EXPECT_EQ((*slot)->Name(), name);
    }
}

}  // namespace
}  // namespace stuntway::game
