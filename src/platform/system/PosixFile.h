#pragma once
// A thin owner of a POSIX file descriptor, for the writes that must reach the disk before a
// rename makes them visible.
#include <cstdint>
#include <filesystem>
#include <span>

namespace stuntway {

class PosixFile {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    ~PosixFile();

    /// Creates a new file (fails when it exists), readable and writable by the user only.
    static PosixFile CreateNew(const std::filesystem::path& path);
    /// Creates a uniquely named file beside `target`; `tempPath` receives its name.
    static PosixFile CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& tempPath);

    bool IsValid() const { return fd_ >= 0; }
    /// Writes everything, retrying short writes; false on an error.
    [[nodiscard]] bool WriteAll(std::span<const std::uint8_t> bytes);
    /// Flushes the file's data to disk.
    [[nodiscard]] bool Sync();
    /// Closes the descriptor; false when the close reports a (delayed) write error.
    [[nodiscard]] bool Close();

private:
    int Release();
    int fd_ = -1;
};

/// Flushes a folder's entries to disk, so a rename into it survives a crash.
[[nodiscard]] bool SyncFolder(const std::filesystem::path& folder);

}  // namespace stuntway
