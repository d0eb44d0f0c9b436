#pragma once
// A synthesiser voice described by a handful of numbers: an oscillator (with an optional
// detuned twin and some noise), an amplitude envelope, filters with their own envelope, a
// falling pitch for drums, vibrato and drive. Tunes and effects are built from these.
#include <cstdint>
#include <vector>

#include "platform/audio/SynthDsp.h"

namespace stuntway::synth {

struct Instrument {
    Wave wave = Wave::Saw;
    float pulseWidth = 0.5f;
    Adsr envelope;
    float gain = 1.0f;
    float detuneCents = 0.0f;     ///< a second oscillator this far up, for width; 0 = none
    float noise = 0.0f;           ///< share of white noise mixed into the oscillator, 0..1
    float cutoff = 0.0f;          ///< low-pass cutoff in Hz; 0 = open
    float cutoffEnvelope = 0.0f;  ///< Hz added to the cutoff at the start, falling away
    float filterDecay = 0.2f;     ///< seconds for that extra cutoff to fall to a third
    float highpass = 0.0f;        ///< high-pass cutoff in Hz; 0 = none
    float resonance = 0.7f;
    float pitchDrop = 0.0f;    ///< semitones above the note at the start, falling away
    float pitchDecay = 0.03f;  ///< seconds for that drop to fall to a third
    float vibrato = 0.0f;      ///< depth in semitones, after a short delay
    float vibratoRate = 5.5f;
    float drive = 0.0f;  ///< soft saturation amount; 0 = clean
};

/// Renders one note of `midiNote` held for `heldSeconds` (plus its release) as mono samples.
std::vector<float> RenderNote(const Instrument& instrument, float midiNote, float heldSeconds, int sampleRate,
                              std::uint32_t seed);

}  // namespace stuntway::synth
