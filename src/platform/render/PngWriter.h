#pragma once
// Writes bitmaps as PNG files (libpng), through a temporary file renamed into place so a
// reader never sees half a picture.
#include <filesystem>

#include "platform/render/Bitmap.h"

namespace stuntway {

class PngWriter {
public:
    /// False, with the reason logged, when the folder or file cannot be written.
    [[nodiscard]] static bool Write(const Bitmap& bitmap, const std::filesystem::path& path);
};

}  // namespace stuntway
