#include "platform/system/PngDecoding.h"

#include <cstring>
#include <string>

#include <png.h>

namespace stuntway {

namespace {

// Kept small: a picture's ancillary chunks hold nothing the game reads.
constexpr png_uint_32 kMaxChunkCache = 64;
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;

// Serves as both the read and the error pointer of libpng, so it must stay at one address for as
// long as the reader exists.
struct PngSource {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    std::string error;
    bool warned = false;
};

// Deflate turns a byte into at most 1032 (258 bytes per length code of two bits or so).
constexpr std::size_t kMaxDeflateRatio = 1032;

struct PngShape {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::size_t rowBytes = 0;
    /// A row as stored, before expansion to RGBA, with its filter byte.
    std::size_t storedRowBytes = 0;
};

void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    // offset stays within the size, so the subtraction cannot wrap. With 100 bytes and offset 90,
    // a request for 12 exceeds the 10 left and fails before anything is copied.
    if (count > source.bytes.size() - source.offset) png_error(png, "data ends early");
    std::memcpy(out, source.bytes.data() + source.offset, count);
    source.offset += count;
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    static_cast<PngSource*>(png_get_error_ptr(png))->error = message;
    // libpng requires that an error handler does not return, so control goes back to the setjmp of
    // the step that is running.
    png_longjmp(png, 1);
}

// libpng goes on after a warning; the caller refuses the picture once the step ends.
void OnWarning(png_structp png, png_const_charp message) {
    auto& source = *static_cast<PngSource*>(png_get_error_ptr(png));
    // Keeps the first warning, since later ones often follow from it. A later error still
    // overwrites the text.
    if (!source.warned) source.error = std::string("warning: ") + message;
    source.warned = true;
}

// The two functions below hold setjmp: nothing with a destructor may live in their frames,
// since libpng's error path jumps out of them. Buffers belong to the caller.
bool ReadShape(png_structp png, png_infop info, PngShape* shape) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    shape->storedRowBytes = png_get_rowbytes(png, info) + 1;
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    shape->width = png_get_image_width(png, info);
    shape->height = png_get_image_height(png, info);
    shape->rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reads on to the end chunk, so damage after the pixel data also fails the picture.
    png_read_end(png, info);
    return true;
}

class PngReader {
public:
    explicit PngReader(PngSource& source)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, &OnError, &OnWarning)) {
        // info_ stays null when either creation fails, which is why IsValid() needs to test just
        // that one pointer.
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (info_ == nullptr) return;
        png_set_read_fn(png_, &source, &ReadBytes);
        // Turns errors that libpng could tolerate into real ones, which end in OnError().
        png_set_benign_errors(png_, 0);
        png_set_crc_action(png_, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
        png_set_chunk_cache_max(png_, kMaxChunkCache);
        png_set_chunk_malloc_max(png_, kMaxChunkBytes);
    }
    ~PngReader() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool IsValid() const { return info_ != nullptr; }
    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

}  // namespace

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

DecodeOutcome DecodePng(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    DecodeOutcome outcome;
    PngSource source{.bytes = bytes};
    PngReader reader(source);
    if (!reader.IsValid()) {
        outcome.error = "cannot create a PNG reader";
        return outcome;
    }
    png_set_user_limits(reader.Png(), limits.maxWidth, limits.maxHeight);
    PngShape shape;
    if (!ReadShape(reader.Png(), reader.Info(), &shape) || source.warned) {
        outcome.error = source.error;
        return outcome;
    }
    std::size_t stride = std::size_t{shape.width} * 4;
    if (shape.rowBytes != stride || stride * shape.height > limits.maxDecodedBytes) {
        outcome.error = "decoded size out of bounds";
        return outcome;
    }
    // The header is only a claim: the pixels are allocated once the file is large enough to
    // hold them, so a few bytes never take megabytes.
    if (shape.storedRowBytes * shape.height / kMaxDeflateRatio > bytes.size()) {
        outcome.error = "the header promises more pixels than the file's " + std::to_string(bytes.size()) +
                        " bytes can hold";
        return outcome;
    }
    std::vector<std::uint8_t> pixels(stride * shape.height);
    std::vector<png_bytep> rows(shape.height);
    for (png_uint_32 y = 0; y < shape.height; ++y) rows[y] = pixels.data() + y * stride;
    if (!ReadRows(reader.Png(), reader.Info(), rows.data()) || source.warned) {
        outcome.error = source.error;
        return outcome;
    }
    outcome.image = {.width = shape.width, .height = shape.height, .rgba = std::move(pixels)};
    return outcome;
}

}  // namespace stuntway
