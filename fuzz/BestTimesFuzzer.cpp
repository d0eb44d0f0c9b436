/*
 * Hands each libFuzzer input to the best-times check, with logging switched off once before the
 * first input.
 */
#include <cstddef>
#include <cstdint>

#include "BestTimesTarget.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stuntway::Log().set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return stuntway::fuzz::ReadBestTimesText(data, size);
}
