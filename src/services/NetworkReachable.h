#pragma once
// The engine's reachability question as the game asks it: any value but "not reachable" counts.
namespace stuntway::game {

/// False also when the system services are missing (bare tests, tools).
bool NetworkReachable();

}  // namespace stuntway::game
