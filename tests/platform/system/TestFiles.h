#pragma once
// A private scratch folder for one test, removed with everything in it afterwards.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace stuntway::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return path_ / relative;
    }

private:
    std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void WriteFile(const std::filesystem::path& path, const std::string& text);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

/// A digest of everything below `root`: names, types, link targets, modes and contents, so any
/// change anywhere in the tree changes it.
std::string TreeDigest(const std::filesystem::path& root);

}  // namespace stuntway::test
