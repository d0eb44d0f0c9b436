/*
 * Turns a fixed table of recipes into audio clips: each row names a clip and points to the
 * function that makes its sound. Both ways of building go through the same helper, which renders a
 * song or an effect, converts the result to 16-bit samples and wraps it with its name, rate and
 * use. Building all of them fills a list in table order, either in a plain loop or with threads;
 * building one looks its row up by name. The only state in an object is its settings, which
 * building does not change.
 */
#include "platform/audio/Synthesiser.h"

#include <algorithm>
#include <future>
#include <utility>

#include "platform/audio/SongBook.h"
#include "platform/audio/SoundEffects.h"
#include "platform/audio/StuntEffects.h"
#include "platform/engine/Log.h"

namespace stuntway {

namespace {

using synth::Song;

// A row sets either `song` or `effect` and leaves the other null. Make tests `song` first and
// otherwise calls `effect` without a check, so a row must have one of them.
struct Recipe {
    std::string_view name;
    Song (*song)() = nullptr;
    std::vector<float> (*effect)(int sampleRate) = nullptr;
    ClipUse use = ClipUse::Once;
};

// Row order is the order of both ClipNames() and BuildAll(), with the tunes first. Names must
// differ, as Build takes the first match.
constexpr Recipe kRecipes[] = {
    {Synthesiser::kMenuTheme, synth::MainMenuSong, nullptr, ClipUse::Loop},
    {Synthesiser::kPresentMode, synth::PresentModeSong, nullptr, ClipUse::Loop},
    {Synthesiser::kPostApocalypticMode, synth::PostApocalypticModeSong, nullptr, ClipUse::Loop},
    {Synthesiser::kFutureMode, synth::FutureModeSong, nullptr, ClipUse::Loop},
    {Synthesiser::kLevelComplete, synth::LevelCompleteSong, nullptr, ClipUse::Loop},
    {Synthesiser::kLevelFail, synth::LevelFailSong, nullptr, ClipUse::Once},
    {Synthesiser::kButtonPress, nullptr, synth::ButtonPress, ClipUse::Once},
    {Synthesiser::kBrakeScreech, nullptr, synth::BrakeScreech, ClipUse::Once},
    {Synthesiser::kFinish, nullptr, synth::FinishEffect, ClipUse::Once},
    {Synthesiser::kGlassBreak, nullptr, synth::GlassBreak, ClipUse::Once},
    {Synthesiser::kCoins, nullptr, synth::Coins, ClipUse::Once},
    {Synthesiser::kEngineStart, nullptr, synth::EngineStart, ClipUse::Once},
    {Synthesiser::kEngineLoop, nullptr, synth::EngineLoop, ClipUse::Loop},
    {Synthesiser::kCountdownBeep, nullptr, synth::CountdownBeep, ClipUse::Once},
    {Synthesiser::kImpact, nullptr, synth::Impact, ClipUse::Once},
    {Synthesiser::kLandingThump, nullptr, synth::LandingThump, ClipUse::Once},
    {Synthesiser::kWindLoop, nullptr, synth::WindLoop, ClipUse::Loop},
    {Synthesiser::kWhoosh, nullptr, synth::Whoosh, ClipUse::Once},
    {Synthesiser::kRailRumble, nullptr, synth::RailRumble, ClipUse::Loop},
    {Synthesiser::kRespawnCue, nullptr, synth::RespawnCue, ClipUse::Once},
};

// Copied out of the table at compile time, so the names cannot fall out of step with the recipes.
constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kRecipes)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kRecipes[i].name;
    return names;
}();

// Clips keep 16-bit samples, as the device plays them: half the memory of floats, and the tunes
// are a minute and more of stereo each.
ClipPtr Make(const Recipe& recipe, int sampleRate, bool parallel) {
    AudioClipDef def{.name = std::string(recipe.name), .sampleRate = sampleRate, .use = recipe.use};
    if (recipe.song) {
        def.channels = 2;
        // Songs are stereo, and only they use `parallel`. The float mix is a temporary, gone once
        // this statement ends.
        return AudioClip::Make(std::move(def), ToInt16(synth::RenderSong(recipe.song(), sampleRate, parallel)));
    }
    return AudioClip::Make(std::move(def), ToInt16(recipe.effect(sampleRate)));
}

}  // namespace

const float Synthesiser::kEngineLoopRpm = synth::kEngineLoopRpm;

Synthesiser::Synthesiser(SynthesiserSettings settings) : settings_(settings) {}

std::span<const std::string_view> Synthesiser::ClipNames() {
    return kNames;
}

std::vector<ClipPtr> Synthesiser::BuildAll() const {
    // One null slot a recipe, filled by index, so the order in which the work finishes does not
    // matter.
    std::vector<ClipPtr> clips(std::size(kRecipes));
    if (!settings_.parallel) {
        for (std::size_t i = 0; i < clips.size(); ++i) clips[i] = Make(kRecipes[i], settings_.sampleRate, false);
        return clips;
    }
    // The effects on a task each; the tunes one after another here, each spreading its notes over
    // a few threads: a tune's mix in the making weighs some 40 MB, and six of them side by side
    // were most of the program's peak memory.
    std::vector<std::pair<std::size_t, std::future<ClipPtr>>> effects;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (kRecipes[i].song) continue;
        // The index travels with the task because tunes are skipped: the first effect is row 6,
        // not 0. The launch policy forces a thread; the default one could put the work off until
        // get(). The reference is to a static table row, so it stays valid.
        effects.emplace_back(i, std::async(std::launch::async, [&recipe = kRecipes[i], rate = settings_.sampleRate] {
                                 return Make(recipe, rate, false);
                             }));
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (kRecipes[i].song) clips[i] = Make(kRecipes[i], settings_.sampleRate, true);
    }
    // get() waits for its task and passes on an exception thrown in it.
    for (auto& [index, task] : effects) clips[index] = task.get();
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
