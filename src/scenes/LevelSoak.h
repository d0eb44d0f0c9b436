#pragma once
// The soak behind `stuntway-levels --soak-minutes M` / `--soak-runs N`: the autopilot plays the
// shipped levels in a loop, each in a fresh headless engine as the level checker does, and the
// resident memory of the process is recorded, so a leak across level runs shows as a rising
// curve.
#include <ostream>

namespace stuntway::game {

struct SoakOptions {
    /// Stop once this much real time has passed; 0 for no time limit.
    double minutes = 0.0;
    /// Stop after this many level runs; 0 for no count limit.
    int runs = 0;
};

/// Plays until a limit is reached. Prints "soak: minute M: R runs, rss K kB" once a minute (a
/// soak limited by count alone prints "soak: run R: rss K kB" after every run instead), a line
/// for each run that failed, and a closing
/// "soak: R runs, F failed, rss A kB after the first round, B kB at the end". Returns the number
/// of failed runs.
int SoakLevels(std::ostream& out, const SoakOptions& options);

/// The resident memory of this process in kB; 0 where the system does not say.
long ResidentKilobytes();

}  // namespace stuntway::game
