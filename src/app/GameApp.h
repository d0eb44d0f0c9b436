#pragma once
// Sets up the engine with every platform system and the game's scenes, runs the main loop
// until the player quits or a limit is reached, and reports what the flags ask for.
#include "app/CommandLine.h"

namespace stuntway::app {

/// Runs the program; returns its exit status.
int RunGame(Options options);

}  // namespace stuntway::app
