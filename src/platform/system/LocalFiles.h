/*
 * Declares the Files implementation that works directly on the local disk; it keeps no state, so
 * calls depend just on their arguments and the file system.
 */
#pragma once
#include "platform/system/Files.h"

namespace stuntway {

/// Files on the local POSIX file system.
class LocalFiles final : public Files {
public:
    bool Exists(const std::filesystem::path& path) const override;
    // Default arguments follow the static type of the caller's object, so the default is repeated
    // here to match calls made through Files.
    std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path,
                                                  std::size_t maxBytes = kDefaultMaxReadBytes) const override;
    [[nodiscard]] bool WriteAtomically(const std::filesystem::path& path,
                                       std::span<const std::uint8_t> bytes) override;
    std::vector<std::string> ListFiles(const std::filesystem::path& folder) const override;
    [[nodiscard]] bool CreateFolder(const std::filesystem::path& folder) override;
    [[nodiscard]] bool DeleteFolder(const std::filesystem::path& folder) override;
    [[nodiscard]] bool DeleteFile(const std::filesystem::path& path) override;
};

}  // namespace stuntway
