#pragma once
#include <cstddef>
#include <cstdint>

namespace stuntway::fuzz {

/// Reads bytes as a saved best-times record. Aborts if a text that does not parse added an
/// entry, if an entry read holds a time that is not a positive number, or if what was read does
/// not read back whole and the same after being written.
int ReadBestTimesText(const std::uint8_t* data, std::size_t size);

}  // namespace stuntway::fuzz
