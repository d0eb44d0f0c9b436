#pragma once
#include <cstddef>
#include <cstdint>

namespace stuntway::fuzz {

/// Reads bytes as a stored-settings file. Aborts if a file that reads back does not survive
/// being written and read again unchanged.
int ParseSettingsFile(const std::uint8_t* data, std::size_t size);

}  // namespace stuntway::fuzz
