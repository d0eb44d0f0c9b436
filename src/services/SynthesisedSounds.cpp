/*
 * Sorts one flat list of named clips into the fields of two sound structs. Each public function
 * supplies a table pairing a clip name with a pointer to a member, and a shared template matches
 * the clips against it by name, so positions in the list carry no meaning.
 */
#include "services/SynthesisedSounds.h"

#include <string_view>
#include <utility>

#include "platform/audio/Synthesiser.h"

namespace stuntway::game {

namespace {

// Puts each clip into the slot of its name; clips no slot uses are left out.
template <class Asset, std::size_t N>
Asset Fill(const std::vector<ClipPtr>& clips, const std::pair<std::string_view, ClipPtr Asset::*> (&slots)[N]) {
    Asset asset;
    for (const auto& clip : clips) {
        // An empty entry has no name to ask for, so it must be passed over first.
        if (!clip) continue;
        for (const auto& [name, slot] : slots) {
            // The search does not stop at a match: of two clips with the same name, the later one
            // keeps the slot.
            if (clip->Name() == name) asset.*slot = clip;
        }
    }
    return asset;
}

}  // namespace

SoundAssetsManager SoundAssetsFrom(const std::vector<ClipPtr>& clips) {
    using S = SoundAssetsManager;
    using Slot = ClipPtr S::*;
    // Clip and field names differ in places: the post-apocalyptic theme goes to retroMode, the
    // finish sound to levelCompleteEffects. A slot without a row here stays empty.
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
    return Fill(clips, kSlots);
}

StuntSounds StuntSoundsFrom(const std::vector<ClipPtr>& clips) {
    using S = StuntSounds;
    using Slot = ClipPtr S::*;
    static constexpr std::pair<std::string_view, Slot> kSlots[] = {
        {Synthesiser::kImpact, &S::impact},         {Synthesiser::kLandingThump, &S::landing},
        {Synthesiser::kWindLoop, &S::wind},         {Synthesiser::kWhoosh, &S::whoosh},
        {Synthesiser::kRailRumble, &S::railRumble}, {Synthesiser::kRespawnCue, &S::respawn},
    };
    return Fill(clips, kSlots);
}

}  // namespace stuntway::game
