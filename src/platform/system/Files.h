#pragma once
// File operations the game uses on its data folder, behind an interface so a platform with its
// own storage rules can take over.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace stuntway {

/// Files and folders by path. Failures are logged with a `[files]` tag and give a safe result.
class Files {
public:
    /// Reads refuse files larger than this unless a caller asks for more.
    static constexpr std::size_t kDefaultMaxReadBytes = 64u << 20;

    virtual ~Files() = default;

    virtual bool Exists(const std::filesystem::path& path) const = 0;
    /// The whole file, or nothing when it is missing, unreadable or larger than `maxBytes`.
    virtual std::optional<std::vector<std::uint8_t>> Read(
        const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxReadBytes) const = 0;
    /// Replaces the file so that a crash at any moment leaves either the old or the new content.
    [[nodiscard]] virtual bool WriteAtomically(const std::filesystem::path& path,
                                               std::span<const std::uint8_t> bytes) = 0;
    /// Names of the regular files directly in `folder`, sorted; empty when it cannot be read.
    virtual std::vector<std::string> ListFiles(const std::filesystem::path& folder) const = 0;
    /// Creates `folder` and its parents; true when it exists afterwards.
    [[nodiscard]] virtual bool CreateFolder(const std::filesystem::path& folder) = 0;
    /// Removes `folder` with everything in it; true when it is gone afterwards.
    [[nodiscard]] virtual bool DeleteFolder(const std::filesystem::path& folder) = 0;
    /// Removes one file; true when it is gone afterwards.
    [[nodiscard]] virtual bool DeleteFile(const std::filesystem::path& path) = 0;
};

}  // namespace stuntway
