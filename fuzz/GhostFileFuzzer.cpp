/*
 * Passes each libFuzzer input unchanged to the ghost decoding check.
 */
#include <cstddef>
#include <cstdint>

#include "GhostFileTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return stuntway::fuzz::DecodeGhostFile(data, size);
}
