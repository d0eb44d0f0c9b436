/*
 * Encodes a Bitmap as an 8-bit RGBA PNG into a sibling ".part" file and renames that onto the
 * target only after encoding and flushing have succeeded. Write owns the files and logs each
 * failure, while Encode owns the libpng structs and answers only true or false.
 */
#include "platform/render/PngWriter.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include <png.h>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors through longjmp; keep the jump inside one plain function.
bool Encode(std::FILE* file, const Bitmap& bitmap) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before setjmp because a longjmp runs no destructors: the vector must already exist at
    // the jump point, so that the return there still frees it.
    std::vector<png_bytep> rows(static_cast<std::size_t>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        // A pixel takes 4 bytes, so in a bitmap 100 wide row 2 starts at byte 800. libpng wants
        // non-const row pointers even for writing.
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(bitmap.Bytes().data() + static_cast<std::size_t>(y) * bitmap.Width() * 4u);
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool PngWriter::Write(const Bitmap& bitmap, const std::filesystem::path& path) {
    if (bitmap.Empty()) {
        Log().error("[screenshot] nothing to write to {}", path.string());
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temporary = path.string() + ".part";
    {
        // The inner scope closes the file before the rename below.
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
        if (!file) {
            Log().error("[screenshot] cannot create {}", temporary.string());
            return false;
        }
        // Flushing here makes a late write error, such as a full disk, count as a failure while
        // the target is still untouched.
        if (!Encode(file.get(), bitmap) || std::fflush(file.get()) != 0) {
            Log().error("[screenshot] writing {} failed", temporary.string());
            // Closed before removal, since Windows refuses to delete a file that is open this way.
            file.reset();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log().error("[screenshot] cannot move {} into place: {}", path.string(), ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace stuntway
