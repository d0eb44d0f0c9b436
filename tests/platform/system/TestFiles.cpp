/*
 * File helpers for tests: writing and reading whole files, and describing a folder tree as text.
 * The text versions go through the byte versions, so content passes unchanged in binary mode.
 * TreeDigest lets a test compare a tree before and after an operation.
 */
#include "TestFiles.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace stuntway::testing {

namespace fs = std::filesystem;

// Replaces existing content but creates no parent folders.
void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteFile(const fs::path& path, const std::string& text) {
    WriteFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    // A file that cannot be opened reads as empty, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const fs::path& path) {
    auto bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// One line per entry with type, permissions, and link target or content hash. The root itself is
// left out, and a missing root gives an empty string.
std::string TreeDigest(const fs::path& root) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // Looks at the link itself; following it would describe its target instead.
        auto status = it->symlink_status();
        std::ostringstream line;
        line << static_cast<int>(status.type()) << ' ' << static_cast<int>(status.permissions());
        if (status.type() == fs::file_type::symlink) {
            line << " -> " << fs::read_symlink(it->path()).string();
        } else if (status.type() == fs::file_type::regular) {
            line << ' ' << std::hash<std::string>{}(ReadText(it->path()));
        }
        // Relative names let trees under different roots compare equal, and the map sorts them, so
        // iteration order does not matter.
        entries[fs::relative(it->path(), root).string()] = line.str();
    }
    std::ostringstream digest;
    for (const auto& [name, line] : entries) digest << name << ": " << line << '\n';
    return digest.str();
}

}  // namespace stuntway::testing
