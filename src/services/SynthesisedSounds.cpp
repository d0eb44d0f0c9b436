/*
 * Sorts a loose list of clips into named slots by comparing each clip's name with a constant table
 * that pairs names with member pointers, so the clips may come in any order.
 */
#include "services/SynthesisedSounds.h"

#include <string_view>
#include <utility>

#include "platform/audio/Synthesiser.h"

namespace stuntway::game {

SoundAssetsManager SoundAssetsFrom(const std::vector<ClipPtr>& clips) {
    using S = SoundAssetsManager;
    using Slot = ClipPtr S::*;
    static constexpr std::pair<std::string_view, Slot> kSlots[] = {
        {Synthesiser::kButtonPress, &S::buttonPress},
        {Synthesiser::kMenuTheme, &S::mainMenu},
        {Synthesiser::kPresentMode, &S::presentMode},
        {Synthesiser::kPostApocalypticMode, &S::retroMode},
        {Synthesiser::kFutureMode, &S::futureMode},
        {Synthesiser::kLevelComplete, &S::levelComplete},
        {Synthesiser::kFinish, &S::levelCompleteEffects},
        {Synthesiser::kLevelFail, &S::levelFail},
        {Synthesiser::kBrakeScreech, &S::brakeSound},
        {Synthesiser::kGlassBreak, &S::mirrorBreak},
        {Synthesiser::kCoins, &S::coinsSfx},
    };
    SoundAssetsManager sounds;
    for (const auto& clip : clips) {
        // Null entries are passed over before their name is read.
        if (!clip) continue;
        for (const auto& [name, slot] : kSlots) {
            // A later clip of the same name replaces the earlier one in the slot.
            if (clip->Name() == name) sounds.*slot = clip;
        }
    }
    return sounds;
}

}  // namespace stuntway::game
