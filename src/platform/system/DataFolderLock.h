#pragma once
// One running game per data folder: an advisory lock on "<folder>/stuntway.lock", held for the
// whole run. Two instances on one folder would each save their own progress over the other's.
// The lock goes with the process, so a crash or kill never leaves the folder locked.
#include <filesystem>
#include <string>

namespace stuntway {

class DataFolderLock {
public:
    enum class Outcome {
        kHeld,       ///< this process holds the folder
        kInUse,      ///< another process holds it
        kUnlockable  ///< no lock file could be made (the folder cannot be written)
    };

    static constexpr const char* kFileName = "stuntway.lock";

    /// Tries once, without waiting; Error() says why when the outcome is kUnlockable.
    static DataFolderLock Take(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    Outcome Result() const { return outcome_; }
    const std::string& Error() const { return error_; }

private:
    DataFolderLock(int fd, Outcome outcome, std::string error);

    int fd_ = -1;
    Outcome outcome_;
    std::string error_;
};

}  // namespace stuntway
