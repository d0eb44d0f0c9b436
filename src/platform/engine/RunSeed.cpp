/*
 * Picks a run's random seed, using the fixed headless value also when no engine is current.
 */
#include "platform/engine/RunSeed.h"

#include <random>

#include "platform/engine/Engine.h"

namespace stuntway {

std::uint32_t RunSeed() {
    constexpr std::uint32_t kHeadlessSeed = 20240611u;
    const Engine* engine = Engine::TryCurrent();
    if (!engine || engine->Config().headless) return kHeadlessSeed;
    return std::random_device{}();
}

}  // namespace stuntway
