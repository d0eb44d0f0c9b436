#pragma once
// Reading a small stored file without trusting what sits at its path: only a regular file (a
// link to one is fine) is read, never more than a stated number of bytes, and opening never
// waits (a FIFO or a device at the path is refused at once instead of hanging the game).
#include <cstddef>
#include <filesystem>
#include <string>

namespace stuntway {

struct RegularFileRead {
    enum class Status { kRead, kMissing, kNotRegular, kTooLarge, kFailed };
    Status status = Status::kFailed;
    std::string text;
    /// Why the file was not read, for a log line; empty when it was.
    std::string error;

    bool Read() const { return status == Status::kRead; }
};

/// The whole of `file` when it is a regular file of at most `maxBytes` bytes.
RegularFileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace stuntway
