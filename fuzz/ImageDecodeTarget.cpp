#include "ImageDecodeTarget.h"

#include <cstdlib>

#include "platform/system/ImageDecoder.h"

namespace stuntway::fuzz {

namespace {

// Smaller than the game's caps so that the fuzzer spends its time on parsing, not on pixels.
constexpr ImageLimits kLimits{.maxWidth = 1024, .maxHeight = 1024, .maxDecodedBytes = 4u << 20};

volatile unsigned pixelSink = 0;

}  // namespace

int DecodeImage(const std::uint8_t* data, std::size_t size) {
    DecodedImage image = ImageDecoder(kLimits).Decode({data, size});
    if (!image.IsValid()) {
        if (!image.rgba.empty()) std::abort();
        return 0;
    }
    if (image.width > kLimits.maxWidth || image.height > kLimits.maxHeight ||
        image.rgba.size() != std::size_t{image.width} * image.height * 4 ||
        image.rgba.size() > kLimits.maxDecodedBytes) {
        std::abort();
    }
    // Reading every pixel lets the address sanitizer see any byte the decoder left unowned.
    unsigned sum = 0;
    for (std::uint8_t byte : image.rgba) sum += byte;
    pixelSink = sum;
    return 0;
}

}  // namespace stuntway::fuzz
