#pragma once
#include <cstdint>
#include <span>

#include "platform/system/DecodedImage.h"

namespace stuntway {

/// True when `bytes` start with a JPEG start-of-image marker.
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);
/// Decodes a whole JPEG stream; any warning (such as a premature end) or limit breach fails it.
DecodeOutcome DecodeJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits);

}  // namespace stuntway
