#pragma once
#include <cstddef>
#include <cstdint>

namespace stuntway::fuzz {

/// Reads bytes as a saved progress record. Aborts if a text that does not parse changed the
/// record, or if what was read does not read back whole and the same after being written.
int ReadProgressText(const std::uint8_t* data, std::size_t size);

}  // namespace stuntway::fuzz
