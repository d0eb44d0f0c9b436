#pragma once
// Copies of stored data kept beside the original for the player or a developer to recover by
// hand: data the game could not read, or data an import replaced. A copy is named
// "<file>.<why>-<seconds since 1970>" (why: "corrupt", "replaced" or "wiped"), with "-2",
// "-3"... added when that name is taken; an existing copy is never written over. Copies are
// litter once recovered or forgotten: of each file and reason only the newest kKeptCopies are
// kept, within kKeptBytes together (the newest always), and older ones go as a new one comes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace stuntway {

inline constexpr int kKeptCopies = 8;
inline constexpr std::uintmax_t kKeptBytes = std::uintmax_t{16} << 20;

/// Where a copy went, or why there is none.
struct KeptAside {
    std::filesystem::path copy;
    std::string error;

    bool Kept() const { return error.empty(); }
    /// "kept aside as '<copy>'" or "could not be kept aside: <why>", for a log line.
    std::string Describe() const;
};

/// Renames `file` to a free kept-aside name beside it.
[[nodiscard]] KeptAside MoveAside(const std::filesystem::path& file, std::string_view why = "corrupt");

/// Writes `text` as a new file with a free kept-aside name made from `original`.
[[nodiscard]] KeptAside WriteAside(const std::filesystem::path& original, std::string_view text,
                                   std::string_view why = "corrupt");

}  // namespace stuntway
