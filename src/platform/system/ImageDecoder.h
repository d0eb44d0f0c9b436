#pragma once
// Decoding of downloaded pictures. The bytes are hostile until proven otherwise: every decoder
// warning counts as an error, and size caps apply before any pixel memory is taken.
#include <cstdint>
#include <span>

#include "platform/system/DecodedImage.h"

namespace stuntway {

/// PNG (libpng) and JPEG (libjpeg-turbo) from memory into RGBA8.
class ImageDecoder {
public:
    explicit ImageDecoder(ImageLimits limits = {});

    /// The decoded picture, or an empty one (with a `[image]` log line) when the bytes are not
    /// a PNG or JPEG that decodes cleanly within the limits.
    DecodedImage Decode(std::span<const std::uint8_t> bytes) const;

private:
    ImageLimits limits_;
};

}  // namespace stuntway
