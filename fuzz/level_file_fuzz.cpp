/*
 * Entry point through which libFuzzer passes each input to ReadLevelFile.
 */
#include <cstddef>
#include <cstdint>

#include "LevelFileTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return stuntway::fuzz::ReadLevelFile(data, size);
}
