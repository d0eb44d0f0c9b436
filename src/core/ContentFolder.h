#pragma once
// Where the shipped data files (data/ of the source tree) are read from.
#include <filesystem>

namespace stuntway::game {

/// `$STUNTWAY_CONTENT_DIR` when set, else the data folder of the build's source tree.
std::filesystem::path ContentFolder();

}  // namespace stuntway::game
