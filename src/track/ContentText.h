#pragma once
// Reads one shipped content file (a level, the car list) as text.
#include <filesystem>
#include <optional>
#include <string>

namespace stuntway::game {

/// The file's text; nothing when it is missing, not a regular file, unreadable or larger
/// than `maxBytes`.
std::optional<std::string> ReadContentText(const std::filesystem::path& file,
                                           std::size_t maxBytes = 1u << 20);

}  // namespace stuntway::game
