#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stuntway {

/// Caps on a picture from outside; a larger one is refused before its pixels are allocated.
struct ImageLimits {
    std::uint32_t maxWidth = 4096;
    std::uint32_t maxHeight = 4096;
    std::size_t maxDecodedBytes = 64u << 20;
};

/// Pixels as 8-bit RGBA, rows top to bottom; empty when the picture did not decode.
struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;

    bool IsValid() const { return width > 0 && height > 0 && !rgba.empty(); }
};

/// One decoder's outcome: the picture, or why there is none.
struct DecodeOutcome {
    DecodedImage image;
    std::string error;
};

}  // namespace stuntway
