#pragma once
#include <cstddef>
#include <cstdint>

namespace stuntway::fuzz {

/// Reads bytes as a saved progress record. Aborts if a rejected text changed the record, or if
/// an accepted record does not read back the same after being written.
int ReadProgressText(const std::uint8_t* data, std::size_t size);

}  // namespace stuntway::fuzz
