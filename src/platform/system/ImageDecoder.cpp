/*
 * Chooses a decoder by the picture's leading bytes and folds its outcome into either a picture or
 * a logged, empty result.
 */
#include "platform/system/ImageDecoder.h"

#include "platform/engine/Log.h"
#include "platform/system/JpegDecoding.h"
#include "platform/system/PngDecoding.h"

namespace stuntway {

ImageDecoder::ImageDecoder(ImageLimits limits) : limits_(limits) {
    // One zero discards the whole set: a zero maxWidth also resets a valid maxHeight and
    // maxDecodedBytes to their defaults.
    if (limits_.maxWidth == 0 || limits_.maxHeight == 0 || limits_.maxDecodedBytes == 0) {
        Log().error("[image] a zero limit was given; using the defaults");
        limits_ = ImageLimits{};
    }
}

DecodedImage ImageDecoder::Decode(std::span<const std::uint8_t> bytes) const {
    DecodeOutcome outcome;
    if (LooksLikePng(bytes)) {
        outcome = DecodePng(bytes, limits_);
    } else if (LooksLikeJpeg(bytes)) {
        outcome = DecodeJpeg(bytes, limits_);
    } else {
        outcome.error = "neither PNG nor JPEG";
    }
    // The error text alone marks failure, so a decoder has to leave it empty on success.
    if (!outcome.error.empty()) {
        Log().warn("[image] picture of {} bytes not decoded: {}", bytes.size(), outcome.error);
        return {};
    }
    return std::move(outcome.image);
}

}  // namespace stuntway
