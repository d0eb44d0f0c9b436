#pragma once
// Makes every clip the game plays, in code, at start-up: the tunes from compact song
// descriptions (SongBook), the effects and the engine sound from short recipes (SoundEffects,
// StuntEffects).
// The same settings give the same samples on every run.
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace stuntway {

struct SynthesiserSettings {
    /// 32 kHz keeps everything up to 16 kHz, which covers what phone and laptop speakers give,
    /// and costs about a third less start-up time than 44.1 kHz; the device resamples.
    int sampleRate = 32000;
    /// Builds the clips on worker threads (one task a clip), which shortens start-up.
    bool parallel = true;
};

class Synthesiser {
public:
    static constexpr std::string_view kMenuTheme = "menu_theme";
    static constexpr std::string_view kPresentMode = "present_mode";
    static constexpr std::string_view kPostApocalypticMode = "post_apocalyptic_mode";
    static constexpr std::string_view kFutureMode = "future_mode";
    static constexpr std::string_view kLevelComplete = "level_complete";
    static constexpr std::string_view kLevelFail = "level_fail";
    static constexpr std::string_view kButtonPress = "button_press";
    static constexpr std::string_view kBrakeScreech = "brake_screech";
    static constexpr std::string_view kFinish = "finish";
    static constexpr std::string_view kGlassBreak = "glass_break";
    static constexpr std::string_view kCoins = "coins";
    static constexpr std::string_view kEngineStart = "engine_start";
    static constexpr std::string_view kEngineLoop = "engine_loop";
    /// One step of the start countdown.
    static constexpr std::string_view kCountdownBeep = "countdown_beep";
    // What the car goes through (StuntEffects.h).
    static constexpr std::string_view kImpact = "impact";
    static constexpr std::string_view kLandingThump = "landing_thump";
    static constexpr std::string_view kWindLoop = "wind_loop";
    static constexpr std::string_view kWhoosh = "whoosh";
    static constexpr std::string_view kRailRumble = "rail_rumble";
    static constexpr std::string_view kRespawnCue = "respawn_cue";
    /// Engine speed (rpm) at which the engine loop sounds at pitch 1: a source playing it at
    /// pitch rpm / kEngineLoopRpm sounds like an engine at rpm.
    static const float kEngineLoopRpm;

    explicit Synthesiser(SynthesiserSettings settings = {});

    /// The names of all clips, tunes first.
    static std::span<const std::string_view> ClipNames();
    /// Every clip, in the order of ClipNames().
    [[nodiscard]] std::vector<ClipPtr> BuildAll() const;
    /// One clip; nullptr (logged) for a name that is not in ClipNames().
    [[nodiscard]] ClipPtr Build(std::string_view name) const;

private:
    SynthesiserSettings settings_;
};

}  // namespace stuntway
