/*
 * Finds out whether a folder or an output file can be written by trying it, not by reading
 * permissions. An empty string means no problem; otherwise the text is a phrase such as "is a
 * folder", worded to follow the name of the path.
 */
#include "app/DataFolderProblem.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

namespace stuntway::app {

namespace {

/// Creates and removes a file in `folder`: the one sure test of writing there (permissions,
/// read-only mounts, a full quota of files).
std::string WriteProblem(const std::filesystem::path& folder) {
    std::string probe = (folder / ".stuntway-write-check-XXXXXX").string();
    // mkstemp replaces the X characters in place, so probe afterwards holds the real name that
    // unlink needs.
    const int fd = mkstemp(probe.data());
    if (fd < 0) return std::string("cannot be written: ") + std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return {};
}

}  // namespace

std::string DataFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is not an error here, so repeated calls are fine.
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot be created: " + error.message();
    if (!std::filesystem::is_directory(folder, error)) return "is not a folder";
    return WriteProblem(folder);
}

std::string OutputFileProblem(const std::filesystem::path& file) {
    // A bare name such as "save.bin" has no parent path, so the current folder is tested instead.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return "its folder " + folder.string() + " does not exist";
    if (std::filesystem::is_directory(file, error)) return "is a folder";
    if (std::string why = WriteProblem(folder); !why.empty()) return "its folder " + folder.string() + " " + why;
    return {};
}

}  // namespace stuntway::app
