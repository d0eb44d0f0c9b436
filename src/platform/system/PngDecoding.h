#pragma once
#include <cstdint>
#include <span>

#include "platform/system/DecodedImage.h"

namespace stuntway {

/// True when `bytes` start with the PNG signature.
bool LooksLikePng(std::span<const std::uint8_t> bytes);
/// Decodes a whole PNG stream; any warning, bad checksum or limit breach fails it.
DecodeOutcome DecodePng(std::span<const std::uint8_t> bytes, const ImageLimits& limits);

}  // namespace stuntway
