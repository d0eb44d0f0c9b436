#pragma once
// The seed files the fuzz targets start from, for replaying them in ordinary test runs.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "support/TestData.h"

namespace stuntway::testing {

/// The folder of one fuzz target's seeds, by the target's corpus name.
inline std::filesystem::path FuzzCorpus(const char* name) {
    return SourceDir() / "fuzz" / "corpus" / name;
}

/// Every file in the folders, sorted, so a failing run names the same file first each time.
inline std::vector<std::filesystem::path> FilesIn(std::initializer_list<std::filesystem::path> folders) {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace stuntway::testing
