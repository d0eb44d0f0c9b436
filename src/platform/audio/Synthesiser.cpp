/*
 * Turns a constant table of recipes into audio clips, each row pairing a clip name with either a
 * song or an effect function. BuildAll walks the whole table and Build looks up one row; both go
 * through Make, which renders the samples and wraps them in a clip. The table's order is therefore
 * also the order of the names and of the clips BuildAll returns.
 */
#include "platform/audio/Synthesiser.h"

#include <algorithm>
#include <future>

#include "platform/audio/SongBook.h"
#include "platform/audio/SoundEffects.h"
#include "platform/engine/Log.h"

namespace stuntway {

namespace {

using synth::Song;

struct Recipe {
    std::string_view name;
    // Exactly one of song and effect is set in a row: Make tests song first and otherwise calls
    // effect without a null check.
    Song (*song)() = nullptr;
    std::vector<float> (*effect)(int sampleRate) = nullptr;
    ClipUse use = ClipUse::Once;
};

constexpr Recipe kRecipes[] = {
    {Synthesiser::kMenuTheme, synth::MainMenuSong, nullptr, ClipUse::Loop},
    {Synthesiser::kPresentMode, synth::PresentModeSong, nullptr, ClipUse::Loop},
    {Synthesiser::kPostApocalypticMode, synth::PostApocalypticModeSong, nullptr, ClipUse::Loop},
    {Synthesiser::kFutureMode, synth::FutureModeSong, nullptr, ClipUse::Loop},
    {Synthesiser::kLevelComplete, synth::LevelCompleteSong, nullptr, ClipUse::Once},
    {Synthesiser::kLevelFail, synth::LevelFailSong, nullptr, ClipUse::Once},
    {Synthesiser::kButtonPress, nullptr, synth::ButtonPress, ClipUse::Once},
    {Synthesiser::kBrakeScreech, nullptr, synth::BrakeScreech, ClipUse::Once},
    {Synthesiser::kFinish, nullptr, synth::FinishEffect, ClipUse::Once},
    {Synthesiser::kGlassBreak, nullptr, synth::GlassBreak, ClipUse::Once},
    {Synthesiser::kCoins, nullptr, synth::Coins, ClipUse::Once},
    {Synthesiser::kEngineStart, nullptr, synth::EngineStart, ClipUse::Once},
    {Synthesiser::kEngineLoop, nullptr, synth::EngineLoop, ClipUse::Loop},
    {Synthesiser::kCountdownBeep, nullptr, synth::CountdownBeep, ClipUse::Once},
};

// Derived from kRecipes at compile time, so a new row shows up in ClipNames() at the matching
// index without a second list to maintain.
constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kRecipes)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kRecipes[i].name;
    return names;
}();

ClipPtr Make(const Recipe& recipe, int sampleRate, bool parallel) {
    AudioClipDef def{.name = std::string(recipe.name), .sampleRate = sampleRate, .use = recipe.use};
    if (recipe.song) {
        // Songs are rendered as stereo; effects keep the channel count that AudioClipDef starts
        // with.
        def.channels = 2;
        return AudioClip::Make(std::move(def), synth::RenderSong(recipe.song(), sampleRate, parallel));
    }
    return AudioClip::Make(std::move(def), recipe.effect(sampleRate));
}

}  // namespace

const float Synthesiser::kEngineLoopRpm = synth::kEngineLoopRpm;

Synthesiser::Synthesiser(SynthesiserSettings settings) : settings_(settings) {}

std::span<const std::string_view> Synthesiser::ClipNames() {
    return kNames;
}

std::vector<ClipPtr> Synthesiser::BuildAll() const {
    std::vector<ClipPtr> clips;
    if (!settings_.parallel) {
        for (const Recipe& recipe : kRecipes) clips.push_back(Make(recipe, settings_.sampleRate, false));
        return clips;
    }
    std::vector<std::future<ClipPtr>> tasks;
    for (const Recipe& recipe : kRecipes) {
        // Capturing the row by reference holds because kRecipes has static storage and outlives
        // the tasks; the rate is copied.
        tasks.push_back(std::async(
            std::launch::async, [&recipe, rate = settings_.sampleRate] { return Make(recipe, rate, true); }));
    }
    // Collected in launch order, not finishing order, which keeps clips aligned with ClipNames().
    // get() also rethrows an exception from its task here.
    for (auto& task : tasks) clips.push_back(task.get());
    return clips;
}

ClipPtr Synthesiser::Build(std::string_view name) const {
    const auto* recipe = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                      [name](const Recipe& r) { return r.name == name; });
    if (recipe == std::end(kRecipes)) {
        Log().error("audio: Synthesiser::Build: there is no clip named '{}'", name);
        return nullptr;
    }
    return Make(*recipe, settings_.sampleRate, settings_.parallel);
}

}  // namespace stuntway
