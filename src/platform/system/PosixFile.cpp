/*
 * Wraps descriptor calls so that each descriptor has one owner, which closes it on destruction.
 * Writers call WriteAll(), Sync() and Close() in that order and check every result, because the
 * destructor drops a close error.
 */
#include "platform/system/PosixFile.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace stuntway {

PosixFile::~PosixFile() {
    (void)Close();
}

PosixFile PosixFile::CreateNew(const std::filesystem::path& path) {
    // O_EXCL makes the call fail when the name is already taken, links included.
    return PosixFile(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
}

PosixFile PosixFile::CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& tempPath) {
    std::string pattern = target.string() + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkostemp() replaces the X characters in place, so it needs a writable, null-terminated copy.
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) tempPath = name.data();
    return PosixFile(fd);
}

bool PosixFile::WriteAll(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write moves the view on: after 60 of 100 bytes, the next call gets the last 40.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool PosixFile::Sync() {
    return ::fsync(fd_) == 0;
}

bool PosixFile::Close() {
    if (fd_ < 0) return true;
    // Release() clears fd_ first, so a failed close is not repeated by the destructor.
    return ::close(Release()) == 0;
}

int PosixFile::Release() {
    return std::exchange(fd_, -1);
}

bool SyncFolder(const std::filesystem::path& folder) {
    PosixFile dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.IsValid() && dir.Sync() && dir.Close();
}

}  // namespace stuntway
