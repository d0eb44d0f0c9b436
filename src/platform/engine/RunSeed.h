#pragma once
// The seed of a run's random draws: fixed in headless runs, so that they repeat exactly, and
// drawn from the system otherwise.
#include <cstdint>

namespace stuntway {

std::uint32_t RunSeed();

}  // namespace stuntway
