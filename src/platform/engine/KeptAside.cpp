#include "platform/engine/KeptAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

// The (seconds, attempt) of a copy's name "<file>.<why>-<seconds>[-<attempt>]", or nothing
// when the name is not one of these copies.
std::optional<std::pair<long long, int>> CopyOrder(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    long long stamp = 0;
    int attempt = 1;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), stamp);
    if (error != std::errc()) return std::nullopt;
    if (end != name.data() + name.size()) {
        if (*end != '-') return std::nullopt;
        auto [last, attemptError] = std::from_chars(end + 1, name.data() + name.size(), attempt);
        if (attemptError != std::errc() || last != name.data() + name.size()) return std::nullopt;
    }
    return std::pair{stamp, attempt};
}

struct Copy {
    std::pair<long long, int> order;
    fs::path path;
    std::uintmax_t bytes;
};

// The copies of `original` kept for `why`, newest first. Only regular files with the copies'
// names count.
std::vector<Copy> ListCopies(const fs::path& original, std::string_view why) {
    const std::string prefix = original.filename().string() + "." + std::string(why) + "-";
    std::vector<Copy> copies;
    std::error_code error;
    for (fs::directory_iterator it(original.parent_path(), error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->symlink_status(ignored).type() != fs::file_type::regular) continue;
        if (auto order = CopyOrder(it->path().filename().string(), prefix)) {
            copies.push_back({*order, it->path(), it->file_size(ignored)});
        }
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.order > b.order; });
    return copies;
}

// Removes the oldest copies of `original` for `why` past the count and size caps.
void PruneCopies(const fs::path& original, std::string_view why) {
    const std::vector<Copy> copies = ListCopies(original, why);
    std::uintmax_t total = 0;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        total += copies[i].bytes;
        if (i == 0 || (static_cast<int>(i) < kKeptCopies && total <= kKeptBytes)) continue;
        std::error_code ignored;
        fs::remove(copies[i].path, ignored);
    }
}

// Tries free names in turn; `claim` returns 0, or an errno (EEXIST moves on to the next name).
// A new copy takes a name after every copy already there, so it sorts as the newest whatever
// the clock does: pruning keeps it, and a name freed by pruning is never taken again (it would
// sort as the oldest and be pruned at once).
KeptAside Claim(const fs::path& original, std::string_view why, const std::function<int(const fs::path&)>& claim) {
    long long stamp = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    int first = 1;
    if (const auto copies = ListCopies(original, why); !copies.empty() && copies.front().order.first >= stamp) {
        stamp = copies.front().order.first;
        first = copies.front().order.second + 1;
    }
    for (int attempt = first; attempt < first + kNamesPerSecond; ++attempt) {
        const fs::path candidate = AsideName(original, why, stamp, attempt);
        const int error = claim(candidate);
        if (error == 0) {
            PruneCopies(original, why);
            return {.copy = candidate, .error = {}};
        }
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
