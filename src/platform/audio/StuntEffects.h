#pragma once
// The sounds of what the car goes through: hits, landings, the air at speed, take-offs and rides,
// the coaster's rails and being put back on the track. Mono and mastered, like the other effects;
// each is heard over the engine in its own band. Impacts and landings are played louder the
// harder they happen, so their clips are made for the hardest case.
#include <vector>

namespace stuntway::synth {

/// A crash into something: a dull body thump, a crunch of panels and a little debris.
std::vector<float> Impact(int sampleRate);
/// Wheels meeting the ground after a jump: a deep thump, the suspension's clunk, the tyres' slap.
std::vector<float> LandingThump(int sampleRate);
/// Air rushing past, with slow gusts; a loop, played louder and brighter with speed.
std::vector<float> WindLoop(int sampleRate);
/// A rush of air that swells and passes: take-off, and the start of every ride.
std::vector<float> Whoosh(int sampleRate);
/// A car on a coaster's rails: rumble, the wheels' hum and the clack of the rail joints; a loop.
std::vector<float> RailRumble(int sampleRate);
/// The car put back on the track after a fall: a rising shimmer and three bright notes.
std::vector<float> RespawnCue(int sampleRate);

}  // namespace stuntway::synth
