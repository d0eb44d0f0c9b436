#pragma once
// File helpers for the tests: whole-file reads and writes, and a digest of a folder tree.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace stuntway::testing {

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void WriteFile(const std::filesystem::path& path, const std::string& text);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

/// A digest of everything below `root`: names, types, link targets, modes and contents, so any
/// change anywhere in the tree changes it.
std::string TreeDigest(const std::filesystem::path& root);

}  // namespace stuntway::testing
