#pragma once
#include <cstddef>
#include <cstdint>

namespace stuntway::fuzz {

/// Decodes bytes as a ghost file. Aborts if a decoded recording has no samples, a pose that is
/// not finite, or does not encode and decode back to the same poses.
int DecodeGhostFile(const std::uint8_t* data, std::size_t size);

}  // namespace stuntway::fuzz
