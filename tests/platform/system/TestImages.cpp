/*
 * Encodes small pictures with libpng and libjpeg, then patches the encoded bytes in place so that
 * headers can state sizes the pixels do not have. The PNG edits locate a chunk by walking the
 * chunk list and write big-endian fields. A changed header gets a recomputed CRC, so the altered
 * size is the only thing wrong with it. The JPEG edit scans for a frame marker and needs no
 * checksum. Each editor works on a complete encoded file, and a missing chunk or marker throws.
 */
#include "TestImages.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <jpeglib.h>
#include <png.h>

namespace stuntway::testing {

namespace {

// Bitwise form of the CRC that PNG chunks use: start from all ones, feed the low bit first, invert
// at the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives an all-ones mask when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes big-endian, as PNG requires: 0x01020304 becomes 01 02 03 04. The four bytes must already
// exist in `b`.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// DC in two bit steps, then every AC coefficient of every component on its own, in two steps.
std::vector<jpeg_scan_info> ManyScans() {
    // The count is 2 + 3 * 63 * 2 = 380. AC scans name a single component because progressive JPEG
    // does not allow interleaved AC data.
    std::vector<jpeg_scan_info> scans;
    for (int ah : {0, 1}) scans.push_back({3, {0, 1, 2, 0}, 0, 0, ah, 1 - ah});
    for (int component = 0; component < 3; ++component) {
        for (int k = 1; k < 64; ++k) {
            for (int ah : {0, 1}) scans.push_back({1, {component, 0, 0, 0}, k, k, ah, 1 - ah});
        }
    }
    return scans;
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The first byte is widened before the shift, since a promoted int would overflow for values
    // of 0x80 and above.
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

}  // namespace

std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height,
                                    const std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, this call only computes the size; the second call does the writing. A row
    // stride of 0 means tightly packed rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
        throw std::runtime_error("PNG encoding failed");
    }
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> EncodeJpeg(std::uint32_t width, std::uint32_t height, const std::uint8_t rgb[3],
                                     JpegOptions options) {
    const int channels = options.channels;
    jpeg_compress_struct jpeg;
    jpeg_error_mgr errors;
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = width;
    jpeg.image_height = height;
    jpeg.input_components = channels;
    jpeg.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Defaults depend on the input colour space, so that is set first, and quality and scan
    // settings follow because this call would overwrite them.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 95, TRUE);
    // Declared outside the branch because `scan_info` keeps a pointer into it until compression
    // finishes.
    std::vector<jpeg_scan_info> scans = ManyScans();
    if (options.manyScans) {
        jpeg.scan_info = scans.data();
        jpeg.num_scans = static_cast<int>(scans.size());
    } else if (options.progressive) {
        jpeg_simple_progression(&jpeg);
    }
    jpeg_start_compress(&jpeg, TRUE);
    // One row serves the whole picture, as every line has the same colour.
    std::vector<std::uint8_t> row(std::size_t{width} * channels);
    for (std::size_t x = 0; x < width; ++x) {
        for (int c = 0; c < channels; ++c) row[x * channels + c] = rgb[c];
    }
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&jpeg, &line, 1);
    }
    jpeg_finish_compress(&jpeg);
    // libjpeg allocated the buffer and leaves it to the caller, so the bytes are copied out before
    // it is freed.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&jpeg);
    std::free(buffer);
    return bytes;
}

std::size_t PngChunkData(const std::vector<std::uint8_t>& png, std::string_view type) {
    // Starts after the 8-byte signature. A chunk costs 12 bytes beyond its data (length, type,
    // CRC), so a 13-byte IHDR at 8 leads to the next chunk at 33.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = Get32(png, at);
        if (std::memcmp(png.data() + at + 4, type.data(), 4) == 0) return at + 8;
        at += 12 + length;
    }
    throw std::runtime_error("no chunk " + std::string(type));
}

void SetPngSize(std::vector<std::uint8_t>& png, std::uint32_t width, std::uint32_t height) {
    std::size_t data = PngChunkData(png, "IHDR");
    Put32(png, data, width);
    Put32(png, data + 4, height);
    // The CRC covers the type and the 13 data bytes, 17 in all, and must be taken after both sizes
    // are written.
    Put32(png, data + 13, Crc32(png.data() + data - 4, 17));
}

void InsertPngChunk(std::vector<std::uint8_t>& png, std::string_view type, std::string_view data,
                    bool goodChecksum) {
    std::vector<std::uint8_t> chunk(12 + data.size());
    Put32(chunk, 0, static_cast<std::uint32_t>(data.size()));
    std::memcpy(chunk.data() + 4, type.data(), 4);
    std::memcpy(chunk.data() + 8, data.data(), data.size());
    std::uint32_t crc = Crc32(chunk.data() + 4, 4 + data.size());
    // Flipping one bit is enough to make the checksum wrong while the chunk stays well formed.
    Put32(chunk, 8 + data.size(), goodChecksum ? crc : crc ^ 1u);
    std::size_t afterHeader = PngChunkData(png, "IHDR") + 13 + 4;
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(afterHeader), chunk.begin(), chunk.end());
}

void SetJpegSize(std::vector<std::uint8_t>& jpeg, std::uint16_t width, std::uint16_t height) {
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
        // 0xc0 starts a baseline frame and 0xc2 a progressive one. Marker, length and precision
        // take five bytes, then height comes before width.
        if (jpeg[at] == 0xff && (jpeg[at + 1] == 0xc0 || jpeg[at + 1] == 0xc2)) {
            jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[at + 6] = static_cast<std::uint8_t>(height);
            jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[at + 8] = static_cast<std::uint8_t>(width);
            return;
        }
    }
    throw std::runtime_error("no start-of-frame marker");
}

std::pair<std::uint32_t, std::uint32_t> PngStatedSize(const std::vector<std::uint8_t>& png) {
    std::size_t data = PngChunkData(png, "IHDR");
    return {Get32(png, data), Get32(png, data + 4)};
}

}  // namespace stuntway::testing
