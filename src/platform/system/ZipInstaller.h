#pragma once
// Unpacks downloaded archives. Nothing an archive says is trusted: names are checked, sizes are
// counted while writing, and the result becomes visible only when every entry has passed.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace stuntway {

/// Caps on what one archive may unpack to.
struct ZipLimits {
    std::uint64_t maxEntries = 512;
    std::uint64_t maxEntryBytes = 16u << 20;
    std::uint64_t maxTotalBytes = 64u << 20;
    /// Unpacked bytes per stored byte, checked once an entry has passed `ratioGraceBytes`.
    std::uint64_t maxCompressionRatio = 100;
    std::uint64_t ratioGraceBytes = 64u << 10;
};

/// What an installation did; on failure nothing outside the staging folder has changed.
struct ZipInstallResult {
    /// Why the archive was refused; empty on success.
    std::string error;
    /// The files installed, as relative paths below the destination.
    std::vector<std::string> files;

    bool Ok() const { return error.empty(); }
};

/// Extracts an archive into a fresh staging folder beside the destination, then moves the
/// files into the destination by rename. Entries with hostile names, links, duplicates or sizes
/// past the limits fail the whole archive.
class ZipInstaller {
public:
    /// Zero limits are misuse: logged and replaced by the defaults.
    explicit ZipInstaller(ZipLimits limits = {});

    /// Installs the archive file at `archive` into `destination` (created when missing; its
    /// parent must exist). Files of the same name in `destination` are replaced, each by one
    /// rename: a crash while they are moved can leave old and new files side by side, never a
    /// partly written one.
    [[nodiscard]] ZipInstallResult InstallFile(const std::filesystem::path& archive,
                                               const std::filesystem::path& destination) const;
    /// The same for an archive held in memory.
    [[nodiscard]] ZipInstallResult InstallBytes(std::span<const std::uint8_t> archive,
                                                const std::filesystem::path& destination) const;

private:
    ZipLimits limits_;
};

}  // namespace stuntway
