#pragma once
// One fuzz input through the picture decoder: shared by the libFuzzer program and the seed
// replay test that runs in ordinary builds.
#include <cstddef>
#include <cstdint>

namespace stuntway::fuzz {

/// Decodes `data` and aborts if a decoded picture breaks its caps or its own shape. Returns 0.
int DecodeImage(const std::uint8_t* data, std::size_t size);

}  // namespace stuntway::fuzz
