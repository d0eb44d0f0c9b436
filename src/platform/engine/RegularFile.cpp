/*
 * Reads a whole file into memory under a byte cap. The path is opened once, and type, size and
 * content are all taken from that descriptor, so swapping the file at the path midway changes
 * nothing. Each failure returns a status and a reason without partial text.
 */
#include "platform/engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace stuntway {

namespace {
using Status = RegularFileRead::Status;

RegularFileRead Refused(Status status, std::string error) {
    return {.status = status, .text = {}, .error = std::move(error)};
}

// Closes the descriptor on every return path; a failed open leaves -1, which is not closed.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};
}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        // Only ENOENT counts as missing; a denied permission, for example, gives kFailed.
        return Refused(errno == ENOENT ? Status::kMissing : Status::kFailed, std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Refused(Status::kFailed, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Refused(Status::kNotRegular, "not a regular file");
    const auto tooLarge = [&] {
        return Refused(Status::kTooLarge, "larger than the " + std::to_string(maxBytes) + " bytes allowed");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    // Read until the end, but never past the cap, so a file that grows while it is read is
    // refused too.
    std::string text;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        // A signal interrupted the read before any data arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refused(Status::kFailed, std::strerror(errno));
        if (n == 0) break;
        // Checked before appending: with a cap of 20000 and 16384 bytes held, 3616 more fit
        // exactly, but 3617 are refused.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return {.status = Status::kRead, .text = std::move(text), .error = {}};
}

}  // namespace stuntway
