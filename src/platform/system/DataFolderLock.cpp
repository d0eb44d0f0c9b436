/*
 * Takes an exclusive flock on a file in the data folder and holds it as long as the descriptor
 * stays open. Take makes the single attempt; the destructor releases the lock by closing.
 */
#include "platform/system/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace stuntway {

DataFolderLock::DataFolderLock(int fd, Outcome outcome, std::string error)
    : fd_(fd), outcome_(outcome), error_(std::move(error)) {}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_), error_(std::move(other.error_)) {}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
    std::error_code ignored;
    // A failure here is ignored because the open below then fails and supplies the reason.
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return {-1, Outcome::kUnlockable, std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {fd, Outcome::kHeld, {}};
    // Saved first, as close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {-1, Outcome::kInUse, {}};
    return {-1, Outcome::kUnlockable, std::strerror(error)};
}

}  // namespace stuntway
