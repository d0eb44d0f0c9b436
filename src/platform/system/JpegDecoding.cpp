#include "platform/system/JpegDecoding.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace stuntway {

namespace {

// Progressive streams can carry thousands of tiny scans that cost a full pass each.
constexpr int kMaxScans = 256;

struct JpegContext {
    jpeg_error_mgr errors;  // first, so libjpeg's error pointer is the context's address
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void Fail(j_common_ptr common) {
    auto* context = reinterpret_cast<JpegContext*>(common->err);
    if (context->message[0] == '\0') (*common->err->format_message)(common, context->message);
    std::longjmp(context->jump, 1);
}

// Level -1 is a warning about damaged data (a premature end, a bad Huffman code): fatal here.
void OnMessage(j_common_ptr common, int level) {
    if (level < 0) Fail(common);
}

void OnProgress(j_common_ptr common) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(common);
    if (decompress->input_scan_number > kMaxScans) {
        auto* context = reinterpret_cast<JpegContext*>(common->err);
        std::snprintf(context->message, sizeof context->message, "more than %d scans", kMaxScans);
        std::longjmp(context->jump, 1);
    }
}

// Each step holds setjmp: nothing with a destructor may live in these frames.
bool ReadHeader(j_decompress_ptr jpeg, JpegContext* context, std::span<const std::uint8_t> bytes,
                std::size_t memoryCap) {
    if (setjmp(context->jump)) return false;
    jpeg_create_decompress(jpeg);
    jpeg->mem->max_memory_to_use = static_cast<long>(memoryCap);
    jpeg->progress = &context->progress;
    jpeg_mem_src(jpeg, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(jpeg, TRUE);
    return true;
}

bool StartDecompress(j_decompress_ptr jpeg, JpegContext* context) {
    if (setjmp(context->jump)) return false;
    jpeg->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(jpeg);
    return true;
}

bool ReadLines(j_decompress_ptr jpeg, JpegContext* context, std::uint8_t* pixels, std::size_t stride) {
    if (setjmp(context->jump)) return false;
    while (jpeg->output_scanline < jpeg->output_height) {
        JSAMPROW row = pixels + std::size_t{jpeg->output_scanline} * stride;
        jpeg_read_scanlines(jpeg, &row, 1);
    }
    jpeg_finish_decompress(jpeg);
    return true;
}

class JpegReader {
public:
    JpegReader() {
        jpeg_.err = jpeg_std_error(&context_.errors);
        context_.errors.error_exit = &Fail;
        context_.errors.emit_message = &OnMessage;
        context_.progress.progress_monitor = &OnProgress;
    }
    // Safe on a struct that was never created: libjpeg checks for its memory manager first.
    ~JpegReader() { jpeg_destroy_decompress(&jpeg_); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    j_decompress_ptr Jpeg() { return &jpeg_; }
    JpegContext* Context() { return &context_; }
    const char* Message() const { return context_.message; }

private:
    jpeg_decompress_struct jpeg_ = {};
    JpegContext context_ = {};
};

}  // namespace

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

DecodeOutcome DecodeJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    DecodeOutcome outcome;
    JpegReader reader;
    j_decompress_ptr jpeg = reader.Jpeg();
    // The decoder's working memory (coefficient buffers of progressive streams) gets the same
    // order of bound as the pixels.
    if (!ReadHeader(jpeg, reader.Context(), bytes, 2 * limits.maxDecodedBytes)) {
        outcome.error = reader.Message();
        return outcome;
    }
    std::size_t stride = std::size_t{jpeg->image_width} * 4;
    if (jpeg->image_width > limits.maxWidth || jpeg->image_height > limits.maxHeight ||
        stride * jpeg->image_height > limits.maxDecodedBytes) {
        outcome.error = "picture larger than the limits";
        return outcome;
    }
    if (!StartDecompress(jpeg, reader.Context())) {
        outcome.error = reader.Message();
        return outcome;
    }
    if (jpeg->output_components != 4 || jpeg->output_width != jpeg->image_width ||
        jpeg->output_height != jpeg->image_height) {
        outcome.error = "unexpected output shape";
        return outcome;
    }
    std::vector<std::uint8_t> pixels(stride * jpeg->output_height);
    if (!ReadLines(jpeg, reader.Context(), pixels.data(), stride)) {
        outcome.error = reader.Message();
        return outcome;
    }
    outcome.image = {.width = jpeg->output_width, .height = jpeg->output_height, .rgba = std::move(pixels)};
    return outcome;
}

}  // namespace stuntway
