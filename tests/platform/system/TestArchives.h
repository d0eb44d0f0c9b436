#pragma once
// Archives for the installer's tests, made with libzip, and byte surgery for the lies libzip
// refuses to write.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stuntway::testing {

struct ArchiveEntry {
    std::string name;
    std::string content;
    /// Unix mode bits (type included) to store in the external attributes.
    std::optional<std::uint32_t> unixMode;
    bool stored = false;
};

/// A zip archive holding `entries` in order; names are stored byte for byte.
std::vector<std::uint8_t> MakeArchive(const std::vector<ArchiveEntry>& entries);

/// Rewrites the name of entry `from` to `to` (same length) in its local and central headers.
void RenameEntry(std::vector<std::uint8_t>& archive, const std::string& from, const std::string& to);

/// Rewrites the uncompressed size of entry `name` in its local and central headers.
void SetStatedSize(std::vector<std::uint8_t>& archive, const std::string& name, std::uint32_t size);

/// Offset of the first byte of entry `name`'s data (stored entries: its content).
std::size_t DataOffset(const std::vector<std::uint8_t>& archive, const std::string& name);

}  // namespace stuntway::testing
