/*
 * Sets a file or a text aside under a new name next to the original, without replacing anything
 * that already exists. MoveAside and WriteAside each give Claim a callback that tries to take one
 * name in a single step, and Claim walks through candidate names until one is free or a real error
 * stops it.
 */
#include "platform/engine/KeptAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>

namespace stuntway {

namespace {
namespace fs = std::filesystem;

// Enough for any number of damaged files one player could produce in one second; past it the
// folder is being filled on purpose and keeping more would not help anyone.
constexpr int kNamesPerSecond = 1000;

// For "save.json", reason "bad" and stamp 100, the first try is "save.json.bad-100" and the second
// "save.json.bad-100-2".
fs::path AsideName(const fs::path& original, std::string_view why, long long stamp, int attempt) {
    std::string name = original.string() + "." + std::string(why) + "-" + std::to_string(stamp);
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name;
}

// Tries free names in turn; `claim` returns 0, or an errno (EEXIST moves on to the next name).
KeptAside Claim(const fs::path& original, std::string_view why, const std::function<int(const fs::path&)>& claim) {
    // Read once, so later attempts differ only in their suffix.
    const long long stamp = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    for (int attempt = 1; attempt <= kNamesPerSecond; ++attempt) {
        const fs::path candidate = AsideName(original, why, stamp, attempt);
        const int error = claim(candidate);
        if (error == 0) return {.copy = candidate, .error = {}};
        if (error != EEXIST) return {.copy = {}, .error = std::strerror(error)};
    }
    return {.copy = {}, .error = "no free name for a copy"};
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take only part of the text, so the loop continues with the rest. On failure
        // errno is left for the caller.
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

std::string KeptAside::Describe() const {
    return Kept() ? "kept aside as '" + copy.string() + "'" : "could not be kept aside: " + error;
}

KeptAside MoveAside(const fs::path& file, std::string_view why) {
    return Claim(file, why, [&](const fs::path& candidate) {
        // RENAME_NOREPLACE makes the existence check and the rename one step, so a file created in
        // between is not overwritten.
        return ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    });
}

KeptAside WriteAside(const fs::path& original, std::string_view text, std::string_view why) {
    if (original.empty()) return {.copy = {}, .error = "the settings live in memory only"};
    return Claim(original, why, [&](const fs::path& candidate) {
        // O_EXCL fails with EEXIST when the name is taken, which sends Claim to the next one.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return errno;
        // The copy counts as kept only once fsync has succeeded.
        const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
        // Saved now because close and unlink may overwrite errno.
        const int error = ok ? 0 : errno;
        ::close(fd);
        if (!ok) ::unlink(candidate.c_str());
        // Past the open, EEXIST would make Claim try another name, so it is reported as EIO.
        return ok ? 0 : (error == EEXIST ? EIO : error);
    });
}

}  // namespace stuntway
