/*
 * Carries out the file operations with error codes instead of exceptions, logging failures and
 * returning an empty or false result. Reads are checked against the size measured beforehand.
 * Writes go to a temporary file that is flushed, closed and then renamed over the target, so the
 * order of those steps is what protects the old content.
 */
#include "platform/system/LocalFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/system/PosixFile.h"

namespace stuntway {

namespace fs = std::filesystem;

bool LocalFiles::Exists(const fs::path& path) const {
    std::error_code error;
    // A failed query, such as a folder that may not be searched, reads as false.
    return fs::exists(path, error);
}

std::optional<std::vector<std::uint8_t>> LocalFiles::Read(const fs::path& path, std::size_t maxBytes) const {
    std::error_code error;
    auto size = fs::file_size(path, error);
    if (error) {
        Log().warn("[files] cannot read {}: {}", path.string(), error.message());
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly maxBytes is accepted.
    if (size > maxBytes) {
        Log().warn("[files] {} holds {} bytes, more than the {} allowed", path.string(), size, maxBytes);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // An empty file is a success: nothing is read, peek() meets the end, and the result is an
    // empty vector rather than nullopt.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank or grew between the size query and the read is as good as unreadable.
    if (!in || in.gcount() != static_cast<std::streamsize>(size) || in.peek() != EOF) {
        Log().warn("[files] {} changed or failed while being read", path.string());
        return std::nullopt;
    }
    return bytes;
}

bool LocalFiles::WriteAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // A bare name such as "save.dat" has an empty parent path, which could not be opened for the
    // flush below.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::path tempPath;
    // Beside the target means on the same file system, which rename() needs to swap the file in
    // one step.
    PosixFile file = PosixFile::CreateTempBeside(path, tempPath);
    if (!file.IsValid()) {
        Log().error("[files] cannot create a temporary file beside {}", path.string());
        return false;
    }
    std::error_code error;
    // The flush must come before the rename, or a crash could leave the new name on content that
    // had not reached the disk.
    if (!file.WriteAll(bytes) || !file.Sync() || !file.Close()) {
        Log().error("[files] writing {} failed", tempPath.string());
        fs::remove(tempPath, error);
        return false;
    }
    fs::rename(tempPath, path, error);
    if (error) {
        Log().error("[files] cannot replace {}: {}", path.string(), error.message());
        // Reuses error, so the reason for the failed rename has to be logged first.
        fs::remove(tempPath, error);
        return false;
    }
    if (!SyncFolder(folder)) {
        // The new content is in place; only its survival of a power cut is in doubt.
        Log().warn("[files] cannot flush folder {}", folder.string());
    }
    return true;
}

std::vector<std::string> LocalFiles::ListFiles(const fs::path& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Links are not followed: the listing names only what lives in the folder itself.
        if (it->symlink_status(error).type() == fs::file_type::regular) {
            names.push_back(it->path().filename().string());
        }
    }
    if (error) Log().warn("[files] cannot list {}: {}", folder.string(), error.message());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool LocalFiles::CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories() returns false for a folder that already exists, so its result is
    // ignored and the folder itself is checked.
    if (error || !fs::is_directory(folder, error)) {
        Log().error("[files] cannot create folder {}: {}", folder.string(), error.message());
        return false;
    }
    return true;
}

bool LocalFiles::DeleteFolder(const fs::path& folder) {
    std::error_code error;
    // A folder that is already missing sets no error and so counts as deleted.
    fs::remove_all(folder, error);
    if (error) {
        Log().error("[files] cannot delete folder {}: {}", folder.string(), error.message());
        return false;
    }
    return true;
}

bool LocalFiles::DeleteFile(const fs::path& path) {
    std::error_code error;
    // As with folders, a missing file is no error and gives true.
    fs::remove(path, error);
    if (error) {
        Log().error("[files] cannot delete {}: {}", path.string(), error.message());
        return false;
    }
    return true;
}

}  // namespace stuntway
