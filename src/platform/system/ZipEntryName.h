#pragma once
// The rules an entry name of a downloaded archive must pass before anything is written for it.
#include <string>
#include <string_view>

namespace stuntway {

/// An archive entry name checked as a relative path below the extraction folder.
struct ZipEntryName {
    /// The name without a trailing slash; components joined by '/'.
    std::string relative;
    bool isDirectory = false;
    /// Why the name is refused; empty for an acceptable name.
    std::string problem;

    bool Ok() const { return problem.empty(); }
};

/// Checks the raw bytes of an entry name: no absolute or drive paths, no back-slashes, no empty,
/// "." or ".." components, no control characters, bounded lengths.
ZipEntryName CheckZipEntryName(std::string_view raw);

/// The name folded for duplicate detection: archives are also unpacked on file systems that
/// ignore case, where "A.png" and "a.png" are the same file.
std::string FoldZipEntryName(std::string_view relative);

/// `raw` with control characters and non-ASCII bytes written as \xNN, fit for a log line.
std::string PrintableName(std::string_view raw);

}  // namespace stuntway
