#pragma once
// One fuzz input through the zip installer: shared by the libFuzzer program and the seed replay
// test that runs in ordinary builds.
#include <cstddef>
#include <cstdint>

namespace stuntway::fuzz {

/// Installs `data` as an archive into a scratch folder and aborts if anything lands outside
/// the destination, a link appears, or a refused archive leaves traces. Returns 0.
int ExtractZip(const std::uint8_t* data, std::size_t size);

}  // namespace stuntway::fuzz
