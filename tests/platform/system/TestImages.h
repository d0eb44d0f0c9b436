#pragma once
// Small pictures encoded in memory for the decoder's tests, and the byte surgery that turns
// them into hostile ones.
#include <cstdint>
#include <string_view>
#include <vector>

namespace stuntway::testing {

/// A PNG of `width` x `height` RGBA pixels (rows top to bottom).
std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height,
                                    const std::vector<std::uint8_t>& rgba);
struct JpegOptions {
    /// 1 for grey (from the first colour value) or 3.
    int channels = 3;
    bool progressive = false;
    /// A progressive colour stream of 380 scans, one coefficient and one bit each.
    bool manyScans = false;
};

/// A JPEG of one colour.
std::vector<std::uint8_t> EncodeJpeg(std::uint32_t width, std::uint32_t height, const std::uint8_t rgb[3],
                                     JpegOptions options = {});

/// Rewrites the width and height in a PNG's header and fixes its checksum.
void SetPngSize(std::vector<std::uint8_t>& png, std::uint32_t width, std::uint32_t height);
/// Inserts a chunk after the header, with a correct checksum or a broken one.
void InsertPngChunk(std::vector<std::uint8_t>& png, std::string_view type, std::string_view data,
                    bool goodChecksum);
/// Offset of the data of the first chunk of `type`.
std::size_t PngChunkData(const std::vector<std::uint8_t>& png, std::string_view type);
/// Rewrites the frame size in a JPEG's start-of-frame marker.
void SetJpegSize(std::vector<std::uint8_t>& jpeg, std::uint16_t width, std::uint16_t height);

/// The width and height a PNG's header states.
std::pair<std::uint32_t, std::uint32_t> PngStatedSize(const std::vector<std::uint8_t>& png);

}  // namespace stuntway::testing
